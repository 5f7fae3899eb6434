#pragma once
// The conversions and error texts that both content frames follow: the Variant frame (type_members.cpp)
// and the frame over stored wire bytes (content/wire_members.cpp). A member set from a Variant map and
// one set straight from a bundle's bytes must convert, and fail, alike.
//
// Everything is inline: the wire frame's reads sit on the bundle-loading path.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/type_registry.h"
#include "engine/core/type_variant.h"

namespace engine::member_frame_rules {

inline constexpr std::string_view kNoScriptFunction = "a script function cannot come from content";

// "Class.member", as errors name a member.
inline std::string MemberText(const ClassInfo& cls, std::string_view name) {
  return std::string(cls.ShortName()) + "." + std::string(name);
}

// The error of member `name` of cls: "Class.member: what".
[[noreturn]] inline void ThrowMemberError(const ClassInfo& cls, std::string_view name, std::string_view what) {
  throw BindingError(MemberText(cls, name) + ": " + std::string(what));
}

// "number expected, got string".
inline std::string MismatchText(std::string_view expected, Variant::Kind got) {
  return std::string(expected) + " expected, got " + std::string(Variant::KindName(got));
}

[[noreturn]] inline void ThrowNotAMap(const ClassInfo& cls, std::string_view got = {}) {
  throw BindingError("'" + std::string(cls.ShortName()) + "': field values must be a map" +
                     (got.empty() ? std::string() : ", got " + std::string(got)));
}

// The instance member `name` of cls; throws for an unknown or static one.
inline const PropertyInfo& InstanceProperty(const ClassInfo& cls, std::string_view name) {
  const PropertyInfo* p = cls.FindProperty(name);
  if (!p || p->isStatic) {
    throw BindingError("'" + std::string(cls.ShortName()) + "' has no field or property '" + std::string(name) + "'");
  }
  return *p;
}

[[noreturn]] inline void ThrowReadOnly(const ClassInfo& cls, std::string_view name) {
  throw BindingError("'" + MemberText(cls, name) + "' is read-only");
}

// As InstanceProperty, and throws for a read-only one too.
inline const PropertyInfo& SettableProperty(const ClassInfo& cls, std::string_view name) {
  const PropertyInfo& p = InstanceProperty(cls, name);
  if (!p.set) ThrowReadOnly(cls, name);
  return p;
}

// What overload resolution sees of a value of this kind (an Object kind here is a live object).
inline ArgKind ArgKindOf(Variant::Kind kind) {
  switch (kind) {
    case Variant::Kind::Nil: return ArgKind::Nil;
    case Variant::Kind::Bool: return ArgKind::Bool;
    case Variant::Kind::Integer:
    case Variant::Kind::Number: return ArgKind::Number;
    case Variant::Kind::String: return ArgKind::String;
    case Variant::Kind::List:
    case Variant::Kind::Map: return ArgKind::Table;
    case Variant::Kind::Object:
    case Variant::Kind::Instance: return ArgKind::Instance;
  }
  return ArgKind::Other;
}

// A stored integer for a parameter taking [min, max].
inline std::int64_t IntegerInRange(CallFrame& frame, int index, std::int64_t i, std::int64_t min, std::int64_t max) {
  if (i < min || i > max) frame.ArgError(index, "number out of range");
  return i;
}

// A stored number for a parameter taking whole numbers in [min, max]: the fraction is cut toward zero.
inline std::int64_t TruncatedInRange(CallFrame& frame, int index, double d, std::int64_t min, std::int64_t max) {
  const double whole = std::trunc(d);
  if (!(whole >= static_cast<double>(min) && whole <= static_cast<double>(max))) frame.ArgError(index, "number out of range");
  return static_cast<std::int64_t>(whole);
}

// The engine object as an instance of cls, or null when it is not one.
inline void* ObjectAs(const ClassInfo& cls, Object& object) {
  return cls.Kind() == ClassKind::EngineObject && cls.IsInstance(object) ? cls.FromObject(&object) : nullptr;
}

}  // namespace engine::member_frame_rules
