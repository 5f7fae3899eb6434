#pragma once
// Script values held by C++: LuaRef (any value), LuaTable (a table) and LuaFunction (a function that
// C++ can call). Each holds one registry reference of its state, counted by the state's reference
// helper; copies share that reference and the last copy releases it.
//
// Contract
// - Null: a default-constructed value is null. A value also reads as null once its state has been
//   closed: closing a state invalidates every reference made from it, so a slot left set by old
//   scripts is never called into a closed (or a new) state. Calling a null function does nothing and
//   returns value-initialised results.
// - Errors: a Lua error inside a call comes out as script::LuaError (message and traceback); a C++
//   exception thrown by a bound function inside that call reaches C++ as that LuaError too.
// - Thread: main thread only (the state's thread), and never while the state is still binding.
// - As parameters of registered members (engine::TypeConv below): LuaFunction takes a function or
//   nil, LuaTable a table or nil, LuaRef any value.

#include <memory>
#include <type_traits>

#include "engine/core/type_conv.h"
#include "engine/core/type_frame.h"

struct lua_State;

namespace script {

class LuaRef;
class LuaTable;
class LuaFunction;

namespace detail {
class RefHolder;
LuaFunction AsFunction(LuaRef ref);
LuaTable AsTable(LuaRef ref);
}  // namespace detail

class LuaRef {
 public:
  LuaRef() = default;

  // References the value at `index` of L's stack (nil gives a null LuaRef). L must be a state made
  // by a ScriptServer.
  static LuaRef FromStack(lua_State* L, int index);

  // Holds a value and its state is open.
  bool IsValid() const;
  explicit operator bool() const { return IsValid(); }
  // Drops this copy's share of the reference.
  void Release() { holder_.reset(); }

  // Pushes the value onto L (nil when null, or when L belongs to another state).
  void Push(lua_State* L) const;
  // The state (its main thread) while valid, else null.
  lua_State* State() const;

  friend bool operator==(const LuaRef& a, const LuaRef& b) { return a.holder_ == b.holder_; }

 protected:
  explicit LuaRef(std::shared_ptr<detail::RefHolder> holder) : holder_(std::move(holder)) {}
  std::shared_ptr<detail::RefHolder> holder_;
};

class LuaTable : public LuaRef {
 public:
  LuaTable() = default;
  // A table at `index` is referenced; anything else gives a null LuaTable.
  static LuaTable FromStack(lua_State* L, int index);

 private:
  friend LuaTable detail::AsTable(LuaRef ref);
  explicit LuaTable(LuaRef ref) : LuaRef(std::move(ref)) {}
};

class LuaFunction : public LuaRef {
 public:
  LuaFunction() = default;
  // A function at `index` is referenced; anything else gives a null LuaFunction.
  static LuaFunction FromStack(lua_State* L, int index);

  // Calls with the arguments converted by engine::TypeConv; results are dropped.
  template <class... A>
  void Call(const A&... args) const {
    auto push = [&](engine::CallFrame& f) { (engine::TypeConv<std::remove_cvref_t<A>>::Push(f, args), ...); };
    auto none = [](engine::CallFrame&) {};
    CallWith(push, none);
  }

  // Calls and converts the first result (a missing or nil result gives R{}).
  template <class R, class... A>
  R Invoke(const A&... args) const {
    R result{};
    auto push = [&](engine::CallFrame& f) { (engine::TypeConv<std::remove_cvref_t<A>>::Push(f, args), ...); };
    auto read = [&](engine::CallFrame& f) {
      if (f.KindOf(0) != engine::ArgKind::None && f.KindOf(0) != engine::ArgKind::Nil)
        result = engine::TypeConv<std::remove_cvref_t<R>>::Read(f, 0);
    };
    CallWith(push, read);
    return result;
  }

  // Calls with the elements 1..n of `args` (n its length) as arguments; a null table gives none.
  void CallUnpacked(const LuaTable& args) const;

  // The general form: `push` pushes the arguments (as results of its frame), `read` reads the
  // call's results (as arguments of its frame).
  void CallWith(engine::FrameFn push, engine::FrameFn read) const;

 private:
  friend LuaFunction detail::AsFunction(LuaRef ref);
  explicit LuaFunction(LuaRef ref) : LuaRef(std::move(ref)) {}
};

namespace detail {
// Used by the conversions below; they need the Lua frame behind the CallFrame.
LuaRef ReadRefArg(engine::CallFrame& frame, int index, int wantLuaType, const char* expected);
void PushRefResult(engine::CallFrame& frame, const LuaRef& value);
}  // namespace detail

}  // namespace script

namespace engine {

template <>
struct TypeConv<script::LuaRef> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Any, nullptr, true, true}; }
  static script::LuaRef Read(CallFrame& f, int i) { return script::detail::ReadRefArg(f, i, -1, "value"); }
  static void Push(CallFrame& f, const script::LuaRef& v) { script::detail::PushRefResult(f, v); }
};

template <>
struct TypeConv<script::LuaTable> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Table, nullptr, true, true}; }
  static script::LuaTable Read(CallFrame& f, int i) {
    return script::detail::AsTable(script::detail::ReadRefArg(f, i, 5 /* LUA_TTABLE */, "table"));
  }
  static void Push(CallFrame& f, const script::LuaTable& v) { script::detail::PushRefResult(f, v); }
};

template <>
struct TypeConv<script::LuaFunction> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Function, nullptr, true, true}; }
  static script::LuaFunction Read(CallFrame& f, int i) {
    return script::detail::AsFunction(script::detail::ReadRefArg(f, i, 6 /* LUA_TFUNCTION */, "function"));
  }
  static void Push(CallFrame& f, const script::LuaFunction& v) { script::detail::PushRefResult(f, v); }
};

}  // namespace engine
