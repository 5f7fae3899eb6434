/*
 * Prepares the record behind a bound method and picks the overload for each call.
 * PushMemberBinding places the record in Lua userdata and, for overloaded methods, notes for each
 * small argument count the one overload that accepts it. PickOverload compares the actual Lua
 * types with that note and leaves the cases it cannot settle to engine::ResolveOverload. The quick
 * test may therefore refuse a fitting call, but must not accept a doubtful one.
 */
#include "lua_member_binding.h"

#include <new>
#include <type_traits>

#include "lua_box.h"
#include "lua_frame.h"

namespace script::detail {

namespace {

using engine::ParamKind;

// The Lua type with which an argument surely fits p (see engine::ResolveOverload).
std::int8_t TypeCode(const engine::ParamDesc& p) {
  switch (p.kind) {
    case ParamKind::Any: return MemberBinding::kAnyType;
    case ParamKind::Bool: return LUA_TBOOLEAN;
    case ParamKind::Integer:
    case ParamKind::Number: return LUA_TNUMBER;
    case ParamKind::Function: return LUA_TFUNCTION;
    case ParamKind::List:
    case ParamKind::Table: return LUA_TTABLE;
    case ParamKind::String:
    case ParamKind::Bytes:
    // The Lua type alone does not settle these: a number also fits a string, and an instance needs
    // its class checked.
    case ParamKind::Instance: break;
  }
  return MemberBinding::kGeneralTest;
}

// Whether the argument at stack index i, of Lua type t, surely fits p: strings (a number fits too)
// and instances of the wanted class or a derived one.
bool SurelyFits(lua_State* L, int i, int t, const engine::ParamDesc& p) {
  switch (p.kind) {
    case ParamKind::String:
    case ParamKind::Bytes: return t == LUA_TSTRING || t == LUA_TNUMBER;
    case ParamKind::Instance: {
      const BoxHeader* b = ToBox(L, i);
      // Without a known class nothing is certain, so the answer is no and the full resolution
      // decides.
      const engine::ClassInfo* want = p.cls ? p.cls() : nullptr;
      return b && want && b->cls->IsA(*want);
    }
    default: return false;
  }
}

void FillSoleOverloads(MemberBinding& b) {
  for (int argc = 0; argc <= MemberBinding::kFastArgs; ++argc) {
    const engine::Overload* sole = nullptr;
    bool several = false;
    for (const engine::Overload& o : b.method->overloads) {
      // With f(a) and f(a, b, [c]), one argument selects the first overload, two or three the
      // second, and none leaves the entry unset.
      if (argc < o.required || argc > static_cast<int>(o.params.size())) continue;
      // Turns true at the second match and stays true, as sole is never reset for this argc.
      several = sole != nullptr;
      sole = &o;
    }
    if (!sole || several) continue;
    MemberBinding::Sole& entry = b.sole[argc];
    entry.overload = sole;
    entry.exact = true;
    for (int i = 0; i < argc; ++i) {
      entry.types[i] = TypeCode(sole->params[static_cast<std::size_t>(i)]);
      // Exact means that each argument has one definite Lua type, so a call needs only plain type
      // comparisons.
      entry.exact = entry.exact && entry.types[i] >= 0 && entry.types[i] != MemberBinding::kAnyType;
    }
  }
}

bool ArgumentsSurelyFit(const MemberBinding::Sole& sole, LuaFrame& frame) {
  lua_State* L = frame.State();
  const int argc = frame.ArgCount();
  if (sole.exact) {
    // Without arguments this is 0, which does no harm because the loop does not run.
    const int base = frame.StackIndex(0);
    for (int i = 0; i < argc; ++i)
      if (lua_type(L, base + i) != sole.types[i]) return false;
    return true;
  }
  for (int i = 0; i < argc; ++i) {
    const int index = frame.StackIndex(i);
    const int t = lua_type(L, index);
    const std::int8_t code = sole.types[i];
    if (code == t || code == MemberBinding::kAnyType) continue;
    if (code != MemberBinding::kGeneralTest ||
        !SurelyFits(L, index, t, sole.overload->params[static_cast<std::size_t>(i)]))
      return false;
  }
  return true;
}

}  // namespace

MemberBinding& PushMemberBinding(lua_State* L, const engine::MethodInfo& m, const engine::ClassInfo& cls, int arity) {
  auto* b = ::new (lua_newuserdata(L, sizeof(MemberBinding))) MemberBinding;
  static_assert(std::is_trivially_destructible_v<MemberBinding>, "a binding's userdata has no finaliser");
  // Only addresses are stored, so the method and the class must outlive the userdata.
  b->method = &m;
  b->resultClass = &cls;
  b->arity = arity;
  // A single overload needs no notes, because PickOverload returns it at once.
  if (m.overloads.size() > 1) FillSoleOverloads(*b);
  return *b;
}

const engine::Overload& PickOverload(const MemberBinding& binding, LuaFrame& frame) {
  const engine::MethodInfo& m = *binding.method;
  // The arguments are not looked at here, so this overload is returned even when they do not fit.
  if (m.overloads.size() == 1) return m.overloads.front();
  const int argc = frame.ArgCount();
  // Guards the index into sole, which is filled only up to kFastArgs arguments.
  if (argc <= MemberBinding::kFastArgs) {
    const MemberBinding::Sole& sole = binding.sole[argc];
    if (sole.overload && ArgumentsSurelyFit(sole, frame)) return *sole.overload;
  }
  return engine::ResolveOverload(m, frame);
}

}  // namespace script::detail
