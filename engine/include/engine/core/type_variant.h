#pragma once
// engine::Variant: a self-describing value for the type registry's generic get and set of members.
// Content loading turns a stored field value into a Variant and hands it to SetMember by name; tools
// and tests read members back with GetMember.
//
// Kinds: nil, boolean, integer (64-bit), number (double), string (also byte arrays), list of Variants,
// map of named Variants (a value type or nested record given field by field), an engine object (held
// by Ref, so it reads as null once destroyed) and an instance of a registered non-engine class (held
// by shared ownership: a copy of a value type, or a shared system object).
//
// Thread: a plain value; an Object variant follows Ref's rule (main thread only).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class ClassInfo;
class ContentValue;
struct ContentAssetRef;

// A registered non-engine instance: its class and the object (a T of that class).
struct InstanceValue {
  const ClassInfo* cls = nullptr;
  std::shared_ptr<void> object;
};

class Variant {
 public:
  // ORDER VariantKind: the alternatives of Storage below are in this order.
  enum class Kind : std::uint8_t { Nil, Bool, Integer, Number, String, List, Map, Object, Instance };
  using List = std::vector<Variant>;
  using Map = std::vector<std::pair<std::string, Variant>>;

  Variant() = default;
  Variant(std::nullptr_t) {}
  Variant(bool b) : storage_(b) {}
  Variant(int i) : storage_(static_cast<std::int64_t>(i)) {}
  Variant(std::int64_t i) : storage_(i) {}
  Variant(double d) : storage_(d) {}
  Variant(const char* s) : storage_(std::string(s)) {}
  Variant(std::string s) : storage_(std::move(s)) {}
  Variant(std::string_view s) : storage_(std::string(s)) {}
  Variant(List list) : storage_(std::move(list)) {}
  Variant(Map map) : storage_(std::move(map)) {}
  Variant(Ref<Object> object) : storage_(std::move(object)) {}
  Variant(InstanceValue instance) : storage_(std::move(instance)) {}

  Kind GetKind() const { return static_cast<Kind>(storage_.index()); }
  bool IsNil() const { return GetKind() == Kind::Nil; }
  bool IsNumeric() const { return GetKind() == Kind::Integer || GetKind() == Kind::Number; }

  // Typed reads. The caller checks the kind first; a wrong kind throws std::bad_variant_access.
  bool AsBool() const { return std::get<bool>(storage_); }
  std::int64_t AsInteger() const { return std::get<std::int64_t>(storage_); }
  // Integer or number, as a double.
  double AsNumber() const;
  const std::string& AsString() const { return std::get<std::string>(storage_); }
  const List& AsList() const { return std::get<List>(storage_); }
  const Map& AsMap() const { return std::get<Map>(storage_); }
  const Ref<Object>& AsObject() const { return std::get<Ref<Object>>(storage_); }
  const InstanceValue& AsInstance() const { return std::get<InstanceValue>(storage_); }

  // A map entry by name, or null.
  const Variant* Find(std::string_view key) const;

  // "nil", "boolean", "integer", "number", "string", "list", "map", "object", "instance".
  static std::string_view KindName(Kind kind);

 private:
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map,
                               Ref<Object>, InstanceValue>;
  Storage storage_;
};

// Turns an asset's stored value tree into a Variant for SetMember / SetMembers: bytes become
// strings, lists and maps keep their order, and each asset reference goes through `resolve` (no
// resolver, or a null answer: nil).
using AssetResolver = std::function<Ref<Object>(const ContentAssetRef& ref)>;
Variant VariantFromContent(const ContentValue& value, const AssetResolver& resolve = {});
// The same, taking the texts, lists and maps over instead of copying them.
Variant VariantFromContent(ContentValue&& value, const AssetResolver& resolve = {});

}  // namespace engine
