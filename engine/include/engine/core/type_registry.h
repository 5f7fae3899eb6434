#pragma once
// The type registry: every exported class declares its members once (type_builder.h), and that one
// declaration serves lookup of components by class name, the loading of serialised objects and
// component field values from content (GetMember / SetMember over Variants), and export to scripts.
//
//   engine::ClassBuilder<Lamp>("Vantor.Demo.Lamp")
//       .Base<engine::Component>()
//       .Property("brightness", &Lamp::GetBrightness, &Lamp::SetBrightness)
//       .Method("Toggle", &Lamp::Toggle)
//       .Static("Count", &Lamp::Count);
//
// A member is stored as a type-erased thunk plus its callable; thunks read arguments and write
// results through an engine::CallFrame (type_frame.h), which each backend implements. The registry
// knows no script language.
//
// Contract
// - Lifetime: the registry is process-wide and never destroyed; a ClassInfo, once registered, stays
//   valid and unchanged for the life of the process. Classes are never removed.
// - Names: the full name is the class's path ("Vantor.Utils.CUtils"); classes of the global namespace
//   have a plain name ("GUtility"). Find() takes the full name, or the last segment when only one
//   class has it.
// - Thread: register on the main thread before the first script state binds; after that the registry
//   is read from any thread (binding may run on a worker thread). Registering is also locked, so a
//   late registration is safe, but a state already bound does not see it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/type_frame.h"
#include "engine/core/type_variant.h"

namespace engine {

class Object;
class Component;
class SceneObject;

// How instances of a class live.
enum class ClassKind : std::uint8_t {
  EngineObject,  // derives engine::Object: owned by the engine, held through Ref
  Shared,        // a system object held by shared ownership (or a class of statics only)
  Value,         // copied by value (vectors, colours, rectangles)
  Enum,          // a named table of numbers, no instances
};

// ORDER Operator: kOperatorNames in type_registry.cpp.
enum class Operator : std::uint8_t { Add, Sub, Mul, Div, Unm, Eq, Lt, Le, ToString, Count };
std::string_view OperatorName(Operator op);  // "Add", "Sub", ...

// A member's callable is stored once, type-erased; its thunk knows the real type.
using CallThunk = void (*)(const void* fn, void* self, CallFrame& frame);
using SetThunk = void (*)(const void* fn, void* self, CallFrame& frame, int index);

struct Overload {
  CallThunk invoke = nullptr;
  const void* fn = nullptr;
  std::vector<ParamDesc> params;
  int required = 0;  // params that may not be left out
  std::vector<ParamDesc> results;  // what it hands back, one per value (none for void)
};

struct MethodInfo {
  std::string name;
  const ClassInfo* owner = nullptr;
  bool isStatic = false;
  std::vector<Overload> overloads;
};

// A field or a property; fields are properties whose thunks read and write the member directly.
struct PropertyInfo {
  std::string name;
  const ClassInfo* owner = nullptr;
  bool isStatic = false;
  bool isField = false;
  ParamDesc type;
  CallThunk get = nullptr;  // pushes one value
  const void* getFn = nullptr;
  SetThunk set = nullptr;  // null: read-only
  const void* setFn = nullptr;
  // False for stored data that content loading reads and writes but scripts must not see.
  bool scriptVisible = true;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, std::int64_t>> values;  // in declaration order
};

// Operations a value-type box needs to hold a T inline.
struct ValueOps {
  std::size_t size = 0;
  std::size_t align = 0;
  void (*copyConstruct)(void* dst, const void* src) = nullptr;
  void (*destroy)(void* object) = nullptr;  // null when trivially destructible
};

class ClassInfo {
 public:
  ClassInfo(std::string fullName, ClassKind kind, const std::type_info* type);

  const std::string& FullName() const { return fullName_; }
  // The last segment of the path ("CUtils").
  std::string_view ShortName() const;
  // The namespace part of the path ("Vantor.Utils"; empty for the global namespace).
  std::string_view NamespacePath() const;
  ClassKind Kind() const { return kind_; }
  const ClassInfo* Base() const { return base_; }
  const std::type_info* Type() const { return type_; }

  // This class or one derived from `other`.
  bool IsA(const ClassInfo& other) const {
    return other.depth_ <= depth_ && chain_[other.depth_] == &other;
  }
  bool IsComponent() const { return isComponent_; }

  // Own members, in declaration order (inherited ones live on the bases).
  const std::vector<MethodInfo>& Methods() const { return methods_; }
  const std::vector<PropertyInfo>& Properties() const { return properties_; }
  const std::vector<EnumInfo>& Enums() const { return enums_; }
  const MethodInfo* Constructor() const { return constructor_.overloads.empty() ? nullptr : &constructor_; }
  const MethodInfo* OperatorMethod(Operator op) const;

  // Members by name, searching this class first and then its bases (an instance method before a
  // static one of the same name).
  const MethodInfo* FindMethod(std::string_view name) const;
  const PropertyInfo* FindProperty(std::string_view name) const;

  // Instance pointers. A `void* self` handed to a member of class C always points at a C.
  // For engine objects: the object as an instance of this class (the object must be one).
  void* FromObject(Object* object) const { return fromObject_(object); }
  // p (an instance of this class) as an instance of `target`, which this class IsA.
  void* UpcastTo(void* p, const ClassInfo& target) const;
  // For engine objects: whether the object is an instance of this class (or a derived C++ class).
  bool IsInstance(const Object& object) const { return isInstance_ && isInstance_(object); }

  // Value types: how a box holds one inline. Value and shared types that can be copied: a new
  // shared copy (null when the class cannot be copied).
  const ValueOps& Value() const { return valueOps_; }
  std::shared_ptr<void> Copy(const void* p) const { return copy_ ? copy_(p) : nullptr; }
  // A default-constructed new instance (null when the class has no default constructor or is an
  // engine object; components are made with AddComponentByName).
  std::shared_ptr<void> Create() const { return create_ ? create_() : nullptr; }
  // Components: adds a new one of this class to the object (null when the class is not an addable
  // component).
  Component* AddTo(SceneObject& object) const { return addComponent_ ? addComponent_(object) : nullptr; }
  bool CanAdd() const { return addComponent_ != nullptr; }

 private:
  template <class T>
  friend class ClassBuilder;
  template <class E>
  friend class EnumBuilder;
  friend class TypeRegistry;

  MethodInfo& MethodSlot(std::string_view name, bool isStatic);
  PropertyInfo& AddProperty(std::string name, bool isStatic);
  void SetBase(const ClassInfo* base);

  std::string fullName_;
  ClassKind kind_;
  const std::type_info* type_;
  const ClassInfo* base_ = nullptr;
  std::vector<const ClassInfo*> chain_;  // root first, this class last
  std::size_t depth_ = 0;
  bool isComponent_ = false;

  std::vector<MethodInfo> methods_;
  std::vector<PropertyInfo> properties_;
  std::vector<EnumInfo> enums_;
  std::map<std::string, std::size_t, std::less<>> methodIndex_;        // instance methods
  std::map<std::string, std::size_t, std::less<>> staticMethodIndex_;  // statics (a name may be both)
  std::map<std::string, std::size_t, std::less<>> propertyIndex_;
  MethodInfo constructor_;
  std::array<MethodInfo, static_cast<std::size_t>(Operator::Count)> operators_;

  void* (*fromObject_)(Object*) = nullptr;
  bool (*isInstance_)(const Object&) = nullptr;
  void* (*upcast_)(void*) = nullptr;  // to base_
  ValueOps valueOps_;
  std::shared_ptr<void> (*copy_)(const void*) = nullptr;
  std::shared_ptr<void> (*create_)() = nullptr;
  Component* (*addComponent_)(SceneObject&) = nullptr;

  // The callables the thunks point at (type-erased owners).
  std::vector<std::shared_ptr<const void>> callables_;
};

class TypeRegistry {
 public:
  static TypeRegistry& Global();

  // Full name, or a short name that only one class has; null when unknown (or ambiguous).
  const ClassInfo* Find(std::string_view name) const;
  // The class registered for this C++ type, or null.
  const ClassInfo* FindByType(const std::type_info& type) const;
  // The most derived registered class of an engine object, or `fallback` when its C++ type is not
  // registered itself.
  const ClassInfo* ClassOfObject(const Object& object, const ClassInfo* fallback) const;
  // Every class, in registration order (a snapshot).
  std::vector<const ClassInfo*> Classes() const;

  // Used by the builders. Throws std::logic_error for a name already taken.
  void CheckNameFree(std::string_view fullName) const;
  const ClassInfo* Add(std::unique_ptr<ClassInfo> info);

 private:
  TypeRegistry();
  struct State;
  State* state_;  // never freed: the registry outlives every static destructor
};

// Overload choice: the overload whose parameters fit the frame's arguments best (by count, then by
// kind and class; the first declared wins a tie). Throws BindingError naming the argument kinds when
// none fits. A method of one overload is not checked here: its reads report the exact argument.
const Overload& ResolveOverload(const MethodInfo& method, CallFrame& frame);

// "(number, string, Vector3)": the kinds of the frame's arguments, for error texts.
std::string DescribeArguments(CallFrame& frame);

// Generic member access over Variants (content loading, tools, tests). `self` is an instance of
// `cls` (for engine objects: cls.FromObject(object)). SetMember throws BindingError naming the class
// and member for an unknown or read-only member or a value of the wrong type.
void SetMember(const ClassInfo& cls, void* self, std::string_view name, const Variant& value);
Variant GetMember(const ClassInfo& cls, void* self, std::string_view name);
// The same for a property already found, with `self` an instance of p.owner (copies walk the
// property lists: no lookup by name).
Variant GetProperty(const PropertyInfo& p, void* self);
void SetProperty(const PropertyInfo& p, void* self, const Variant& value);
// Sets every entry of a map Variant in order (a serialised object's field values).
void SetMembers(const ClassInfo& cls, void* self, const Variant& fields);
// Calls an instance method by name with Variant arguments (the stored calls of UI events) and returns
// its first result (nil when none). Throws BindingError for an unknown method or arguments that no
// overload takes.
Variant CallMethod(const ClassInfo& cls, void* self, std::string_view name, std::span<const Variant> args);

// Components by registered class name (full or short), on the object itself, its children or its
// parents, following SceneObject's rules. Unknown names and classes that are not components give
// null (or nothing) and log a warning; AddComponentByName also refuses classes that cannot be added.
Component* GetComponentByName(const SceneObject& object, std::string_view className);
std::vector<Component*> GetComponentsByName(const SceneObject& object, std::string_view className);
Component* GetComponentInChildrenByName(const SceneObject& object, std::string_view className,
                                        bool includeInactive = false);
std::vector<Component*> GetComponentsInChildrenByName(const SceneObject& object, std::string_view className,
                                                      bool includeInactive = false);
Component* GetComponentInParentByName(const SceneObject& object, std::string_view className);
Component* AddComponentByName(SceneObject& object, std::string_view className);

namespace detail {
template <class T>
inline const ClassInfo* gClassSlot = nullptr;  // set once when T is registered
[[noreturn]] void ThrowNotRegistered(const std::type_info& type);
}  // namespace detail

// The registered class of T, or null.
template <class T>
const ClassInfo* ClassOfOrNull() {
  return detail::gClassSlot<T>;
}
// The registered class of T; throws BindingError when T is not registered.
template <class T>
const ClassInfo& ClassOf() {
  const ClassInfo* c = detail::gClassSlot<T>;
  if (!c) detail::ThrowNotRegistered(typeid(T));
  return *c;
}

}  // namespace engine
