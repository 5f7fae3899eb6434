#pragma once
// script::detail::LuaFrame: engine::CallFrame over the Lua stack. Arguments are the stack slots from
// `base` on; results are pushed on top. It lives on the C++ stack of one bound call (inside the
// trampoline's try) and allocates nothing unless a conversion needs to (a std::string parameter, a
// delegate).

#include <array>
#include <cstddef>
#include <cstdint>

#include <lua.hpp>

#include "engine/core/type_frame.h"

namespace script::detail {

extern const char kLuaFrameTag;

class LuaFrame final : public engine::CallFrame {
 public:
  // Arguments from `base` to the top; `name` names the called member in error texts.
  LuaFrame(lua_State* L, int base, const char* name)
      : L_(L), base_(base), top_(lua_gettop(L)), argc_(top_ - base + 1 > 0 ? top_ - base + 1 : 0), name_(name) {}
  // Exactly argc arguments from `base` (operators: the second operand of a unary one is ignored).
  LuaFrame(lua_State* L, int base, int argc, const char* name)
      : L_(L), base_(base), top_(base + argc - 1), argc_(argc), name_(name) {}

  lua_State* State() const { return L_; }
  // The last argument's stack index (below `base` without arguments); for a frame made from the
  // stack top, that top.
  int Top() const { return top_; }
  // The stack index of argument `index`, or 0 when there is none.
  int StackIndex(int index) const {
    if (index >= kElementBase) return index - kElementBase;
    return index >= 0 && index < argc_ ? base_ + index : 0;
  }

  int ArgCount() const override { return argc_; }
  engine::ArgKind KindOf(int index) const override;
  const engine::ClassInfo* ClassOf(int index) const override;
  bool ToBool(int index) override;
  double ToNumber(int index) override;
  std::int64_t ToInteger(int index, std::int64_t min, std::int64_t max) override;
  std::string_view ToString(int index) override;
  void* ToInstance(int index, const engine::ClassInfo& cls, bool nullable) override;
  std::shared_ptr<void> ToShared(int index, const engine::ClassInfo& cls, bool nullable) override;
  std::shared_ptr<engine::ScriptCallable> ToCallable(int index, bool nullable) override;
  engine::Variant ToVariant(int index) override;
  std::size_t ListSize(int index) override;
  int ListElement(int index, std::size_t k) override;
  void PopElement() override;

  void PushNil() override { lua_pushnil(L_); }
  void PushBool(bool value) override { lua_pushboolean(L_, value); }
  void PushNumber(double value) override { lua_pushnumber(L_, value); }
  void PushInteger(std::int64_t value) override { lua_pushnumber(L_, static_cast<lua_Number>(value)); }
  void PushString(std::string_view value) override { lua_pushlstring(L_, value.data(), value.size()); }
  void PushObject(const engine::ClassInfo& cls, engine::Object* object) override;
  void PushShared(const engine::ClassInfo& cls, std::shared_ptr<void> object) override;
  void PushCopy(const engine::ClassInfo& cls, const void* value) override;
  void PushCallable(std::shared_ptr<engine::ScriptCallable> callable) override;
  void PushVariant(const engine::Variant& value) override;
  void BeginList(std::size_t n) override;
  void AppendToList() override;

  void* Backend(const void* tag) override { return tag == &kLuaFrameTag ? this : nullptr; }

  // Results of class `cls` get the metatable at stack index `metatable` (the instance metatable of
  // `cls` in this state) instead of looking it up.
  void HintResultMetatable(const engine::ClassInfo* cls, int metatable) {
    resultClass_ = cls;
    resultMetatable_ = metatable;
  }
  [[noreturn]] void ArgError(int index, std::string_view what) override;

  // "<what> expected, got <type>" for argument `index`.
  [[noreturn]] void TypeError(int index, std::string_view expected);

 private:
  static constexpr int kElementBase = 1 << 20;  // indices at or above name stack slots directly
  static constexpr std::size_t kMaxListDepth = 16;

  lua_State* L_;
  int base_;
  int top_;
  int argc_;
  const char* name_;
  const engine::ClassInfo* resultClass_ = nullptr;
  int resultMetatable_ = 0;
  void CloseFullLists();
  int MetatableFor(const engine::ClassInfo& cls) const { return &cls == resultClass_ ? resultMetatable_ : 0; }

  // Entries below listDepth_ only; left uninitialised, since zeroing them costs every bound call
  // more than the call itself.
  std::array<std::size_t, kMaxListDepth> listFill_;  // elements appended to each open list
  std::array<std::size_t, kMaxListDepth> listSize_;  // elements each open list will get
  std::size_t listDepth_ = 0;
};

// Reads the Lua value at `index` as a Variant (tables as lists when they are sequences, else maps
// with string keys; nesting is limited). Throws BindingError for what has no Variant form.
engine::Variant ReadVariant(lua_State* L, int index);
void PushVariant(lua_State* L, const engine::Variant& value);

// Script functions as engine::ScriptCallable (lua_function.cpp): one made from the function at
// `index`, and pushing one back (nil when it belongs to another state or backend).
std::shared_ptr<engine::ScriptCallable> MakeCallable(lua_State* L, int index);
void PushCallable(lua_State* L, const engine::ScriptCallable& callable);

}  // namespace script::detail
