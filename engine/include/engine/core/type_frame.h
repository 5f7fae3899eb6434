#pragma once
// engine::CallFrame: the abstract argument reader and result writer through which every registered
// member is called. A backend implements it once (the Lua binding over its stack, the content loader
// over Variants); the registry's thunks read their arguments and write their results through it, so a
// call passes no heap-allocated argument list and the engine knows nothing of any script language.
//
// Indices: arguments are 0 .. ArgCount()-1 (the instance of an instance member is not an argument).
// ListElement() hands out further indices for the elements of a list argument.
//
// Errors: a read that cannot give the wanted type throws engine::BindingError with a message in
// the backend's wording (for Lua: "bad argument #2 to 'Foo' (number expected, got nil)"). Thunks
// never catch; the backend turns the exception into its own error at its edge.
//
// Thread: a frame lives for one call, on the thread of that call.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class ClassInfo;
class Object;
class Variant;
class CallFrame;

// Misuse of a registered member (wrong argument, unknown member, read-only property, no overload).
// The message is complete and meant for the script or content author.
class BindingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an argument is, as far as choosing an overload needs to know.
enum class ArgKind : std::uint8_t { None, Nil, Bool, Number, String, Instance, Function, Table, Other };

// What a parameter accepts (for overload resolution and error texts).
enum class ParamKind : std::uint8_t {
  Bool, Integer, Number, String, Bytes, Instance, Function, List, Table, Any
};

struct ParamDesc {
  ParamKind kind = ParamKind::Any;
  // For Instance parameters: the class wanted (resolved lazily, so a class may name one registered
  // after it); for lists of instances, the class of their elements (overload choice does not read it).
  const ClassInfo* (*cls)() = nullptr;
  bool nullable = false;  // nil (or a destroyed object) is accepted
  bool optional = false;  // may be left out at the end of the argument list
};

// A non-owning reference to a callable taking a CallFrame (no allocation; the callable must outlive
// the call it is passed to).
class FrameFn {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, FrameFn>>>
  FrameFn(F& f) noexcept  // NOLINT(google-explicit-constructor): passed like a function argument
      : object_(static_cast<void*>(&f)), call_([](void* o, CallFrame& frame) { (*static_cast<F*>(o))(frame); }) {}
  void operator()(CallFrame& frame) const { call_(object_, frame); }

 private:
  void* object_;
  void (*call_)(void*, CallFrame&);
};

// A callable handed over by a script backend (a script function). Call() pushes the arguments through
// the first frame and reads the results through the second; a script error comes out as the backend's
// exception. Once its script state has been closed it is no longer callable and Call() does nothing.
// Main thread only.
class ScriptCallable {
 public:
  virtual ~ScriptCallable() = default;
  virtual bool IsCallable() const = 0;
  virtual void Call(FrameFn pushArgs, FrameFn readResults) = 0;
  // True when both call the same script function (a listener removed by the function that made it).
  virtual bool SameFunction(const ScriptCallable& other) const { return this == &other; }
};

class CallFrame {
 public:
  // ---- arguments ----
  virtual int ArgCount() const = 0;
  // None for an index past the end.
  virtual ArgKind KindOf(int index) const = 0;
  // The class of an Instance argument (null for other kinds).
  virtual const ClassInfo* ClassOf(int index) const = 0;

  virtual bool ToBool(int index) = 0;
  virtual double ToNumber(int index) = 0;
  // A number with no fraction in [min, max]; a fraction is cut toward zero, a value out of range throws.
  virtual std::int64_t ToInteger(int index, std::int64_t min, std::int64_t max) = 0;
  // Valid until the call returns.
  virtual std::string_view ToString(int index) = 0;
  // Points at an instance of `cls` (so static_cast<T*> of it is valid for cls's T). Null for nil or a
  // destroyed engine object when `nullable`, else those throw; another type always throws.
  virtual void* ToInstance(int index, const ClassInfo& cls, bool nullable) = 0;
  // Shared ownership of a registered non-engine instance of `cls` (aliasing the frame's object).
  virtual std::shared_ptr<void> ToShared(int index, const ClassInfo& cls, bool nullable) = 0;
  virtual std::shared_ptr<ScriptCallable> ToCallable(int index, bool nullable) = 0;
  virtual Variant ToVariant(int index) = 0;
  // Lists: ListSize() checks that the argument is a list; ListElement() gives an index for element k
  // (0-based) that stays valid until PopElement() (elements nest like a stack).
  virtual std::size_t ListSize(int index) = 0;
  virtual int ListElement(int index, std::size_t k) = 0;
  virtual void PopElement() = 0;

  // ---- results (in order; a list collects the values pushed after BeginList) ----
  virtual void PushNil() = 0;
  virtual void PushBool(bool value) = 0;
  virtual void PushNumber(double value) = 0;
  virtual void PushInteger(std::int64_t value) = 0;
  virtual void PushString(std::string_view value) = 0;
  // An engine object of (at least) class `cls`; null pushes nil.
  virtual void PushObject(const ClassInfo& cls, Object* object) = 0;
  virtual void PushShared(const ClassInfo& cls, std::shared_ptr<void> object) = 0;
  // A copy of a value-type instance.
  virtual void PushCopy(const ClassInfo& cls, const void* value) = 0;
  virtual void PushCallable(std::shared_ptr<ScriptCallable> callable) = 0;
  virtual void PushVariant(const Variant& value) = 0;
  // Starts a list of n elements: each value pushed next, followed by AppendToList(), becomes its next
  // element. Lists nest.
  virtual void BeginList(std::size_t n) = 0;
  virtual void AppendToList() = 0;

  // The backend behind this frame when it is the one named by `tag`, else null. Conversions that only
  // one backend can make (script functions held as such, script tables) use it.
  virtual void* Backend(const void* tag) = 0;

  // Throws a BindingError worded for this backend: bad argument `index` with `what` as the reason.
  [[noreturn]] virtual void ArgError(int index, std::string_view what) = 0;

 protected:
  ~CallFrame() = default;
};

}  // namespace engine
