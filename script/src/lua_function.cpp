// Script values held by C++ and calls into script functions (see lua_function.h).
//
// A RefHolder owns one registry reference and a share of its state's core. The core outlives the
// state: closing the state clears core->L, after which every holder reads as null and its release
// touches nothing.

#include "script/lua_function.h"

#include <string>

#include "lua_frame.h"
#include "lua_state.h"

namespace script {

static_assert(LUA_TTABLE == 5 && LUA_TFUNCTION == 6, "lua_function.h names these type tags by number");

namespace detail {

class RefHolder {
 public:
  RefHolder(std::shared_ptr<StateCore> core, int ref) : core_(std::move(core)), ref_(ref) {}
  // The destructor frees the reference, so a copy would free it a second time. LuaRef shares one
  // holder through a shared_ptr instead.
  RefHolder(const RefHolder&) = delete;
  RefHolder& operator=(const RefHolder&) = delete;
  ~RefHolder() {
    if (core_->L) FreeRef(core_->L, ref_);
  }

  lua_State* State() const { return core_->L; }
  // Where a call into the function runs (see CallThread).
  lua_State* CallState() const { return CallThread(*core_); }
  // Pushes the value onto L (which must be the state or one of its threads).
  void Push(lua_State* L) const { lua_rawgeti(L, LUA_REGISTRYINDEX, ref_); }
  const StateCore& Core() const { return *core_; }

 private:
  std::shared_ptr<StateCore> core_;
  int ref_;
};

namespace {

// The same state: the main thread or one of its coroutines (they share the allocator's core).
bool SameState(lua_State* L, const RefHolder& holder) { return holder.State() && &CoreOf(L) == &holder.Core(); }

// Lets engine code keep and call a script function without knowing Lua; the dynamic_casts below
// recognise it among other backends' callables.
class LuaCallable final : public engine::ScriptCallable {
 public:
  explicit LuaCallable(LuaFunction fn) : fn_(std::move(fn)) {}
  bool IsCallable() const override { return fn_.IsValid(); }
  void Call(engine::FrameFn pushArgs, engine::FrameFn readResults) override { fn_.CallWith(pushArgs, readResults); }
  // Each MakeCallable takes a registry reference of its own, so two holders of one function cannot
  // be compared by reference number. Both values are pushed and compared raw. A closed state,
  // another state or another backend's callable gives false.
  bool SameFunction(const engine::ScriptCallable& other) const override {
    const auto* lua = dynamic_cast<const LuaCallable*>(&other);
    if (!lua) return false;
    lua_State* L = fn_.State();
    if (!L || L != lua->fn_.State() || !lua_checkstack(L, 2)) return false;
    fn_.Push(L);
    lua->fn_.Push(L);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
  }
  const LuaFunction& Function() const { return fn_; }

 private:
  LuaFunction fn_;
};

}  // namespace

std::shared_ptr<engine::ScriptCallable> MakeCallable(lua_State* L, int index) {
  return std::make_shared<LuaCallable>(LuaFunction::FromStack(L, index));
}

void PushCallable(lua_State* L, const engine::ScriptCallable& callable) {
  // LuaRef::Push itself turns a function of another state into nil, so only the backend is checked
  // here.
  if (const auto* c = dynamic_cast<const LuaCallable*>(&callable)) return c->Function().Push(L);
  lua_pushnil(L);
}

LuaRef ReadRefArg(engine::CallFrame& frame, int index, int wantLuaType, const char* expected) {
  // Backend answers only to the Lua frame's own tag, which is what makes the static_cast valid.
  auto* lf = static_cast<LuaFrame*>(frame.Backend(&kLuaFrameTag));
  if (!lf) frame.ArgError(index, std::string("a script ") + expected + " can only come from a script");
  const int i = lf->StackIndex(index);
  lua_State* L = lf->State();
  const int t = i ? lua_type(L, i) : LUA_TNONE;
  // nil or a missing argument gives an empty reference whatever type is wanted, so this has to
  // come before the type test.
  if (t == LUA_TNIL || t == LUA_TNONE) return {};
  // A negative wantLuaType accepts values of any type.
  if (wantLuaType >= 0 && t != wantLuaType) lf->TypeError(index, expected);
  return LuaRef::FromStack(L, i);
}

void PushRefResult(engine::CallFrame& frame, const LuaRef& value) {
  auto* lf = static_cast<LuaFrame*>(frame.Backend(&kLuaFrameTag));
  if (!lf) return frame.PushNil();
  value.Push(lf->State());
}

LuaFunction AsFunction(LuaRef ref) { return LuaFunction(std::move(ref)); }
LuaTable AsTable(LuaRef ref) { return LuaTable(std::move(ref)); }

}  // namespace detail

LuaRef LuaRef::FromStack(lua_State* L, int index) {
  if (lua_isnoneornil(L, index)) return {};
  // References a copy, so the caller's slot at index keeps its value.
  lua_pushvalue(L, index);
  const int ref = detail::NewRef(L);
  // The holder owns a share of the core, so it can still ask whether the state is open after the
  // state has closed.
  return LuaRef(std::make_shared<detail::RefHolder>(detail::CoreOf(L).shared_from_this(), ref));
}

bool LuaRef::IsValid() const { return holder_ && holder_->State(); }

// Pushes exactly one value in either case, so callers can count on the slot. A reference number
// has meaning only in its own registry; for another state, a closed one or an empty reference, nil
// is pushed.
void LuaRef::Push(lua_State* L) const {
  if (holder_ && detail::SameState(L, *holder_))
    holder_->Push(L);
  else
    lua_pushnil(L);
}

lua_State* LuaRef::State() const { return holder_ ? holder_->State() : nullptr; }

LuaTable LuaTable::FromStack(lua_State* L, int index) {
  // A value of another type gives an empty table reference instead of an error.
  return lua_type(L, index) == LUA_TTABLE ? LuaTable(LuaRef::FromStack(L, index)) : LuaTable();
}

LuaFunction LuaFunction::FromStack(lua_State* L, int index) {
  return lua_type(L, index) == LUA_TFUNCTION ? LuaFunction(LuaRef::FromStack(L, index)) : LuaFunction();
}

// With top at 3 the function goes to slot 4 and the arguments start at slot 5. If push adds two,
// the argument count is 6 - 3 - 1 = 2. The results then take the function's place from slot 4 on.
void LuaFunction::CallWith(engine::FrameFn push, engine::FrameFn read) const {
  lua_State* L = holder_ ? holder_->CallState() : nullptr;
  // An empty function or a closed state makes the call do nothing, and read is not run either.
  if (!L) return;
  const int top = lua_gettop(L);
  holder_->Push(L);
  try {
    // The frame has no arguments to read; push only uses it to put values on the stack.
    detail::LuaFrame args(L, top + 2, 0, "call");
    push(args);
  } catch (...) {
    // Removes the function and the arguments pushed so far, so the caller finds its stack
    // unchanged when the exception arrives.
    lua_settop(L, top);
    throw;
  }
  detail::ProtectedCall(L, lua_gettop(L) - top - 1, LUA_MULTRET);
  try {
    // The results are presented as the arguments of a second frame. They must be read before the
    // stack is reset, since string views point into them.
    detail::LuaFrame results(L, top + 1, lua_gettop(L) - top, "result");
    read(results);
  } catch (...) {
    lua_settop(L, top);
    throw;
  }
  lua_settop(L, top);
}

void LuaFunction::CallUnpacked(const LuaTable& args) const {
  lua_State* L = holder_ ? holder_->CallState() : nullptr;
  if (!L) return;
  // Pushes straight onto L instead of through the frame, so L has to be the thread CallWith runs
  // on; both take it from CallState.
  auto push = [&args, L](engine::CallFrame&) {
    args.Push(L);
    const int t = lua_gettop(L);
    // An empty table reference, or one from another state, was pushed as nil and gives a call
    // without arguments.
    const int n = lua_istable(L, t) ? static_cast<int>(lua_objlen(L, t)) : 0;
    if (!lua_checkstack(L, n + 1)) throw engine::BindingError("too many arguments");
    for (int k = 1; k <= n; ++k) lua_rawgeti(L, t, k);
    // Takes out the table, or the nil, from under the elements: with the function at 4 and {10,
    // 20} at 5, the elements at 6 and 7 move down to 5 and 6, where arguments must start.
    lua_remove(L, t);
  };
  auto none = [](engine::CallFrame&) {};
  CallWith(push, none);
}

}  // namespace script
