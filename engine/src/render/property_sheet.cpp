/*
 * Stores shader property values as a flat list of entries, each reachable by name or by id.
 * Setters go through Slot, which finds the entry or appends one and stamps it with the kind being
 * written. Getters go through Find and then FloatOf, VectorOf or TextureOf, which give zero, a
 * default vector or null when the entry is absent or of another kind. A property thus has one kind
 * at a time, that of its last write.
 */
#include "engine/render/property_sheet.h"

#include <type_traits>

#include "engine/core/assert.h"

namespace engine {

namespace {

template <class Key>
bool Matches(const PropertySheet::Entry& e, const Key& key) {
  // The branch not taken is dropped at compile time; it would not compile, as a name does not
  // compare with an int.
  if constexpr (std::is_same_v<Key, int>)
    return e.id == key;
  else
    return e.name == key;
}

template <class Entries, class Key>
auto* FindIn(Entries& entries, const Key& key) {
  for (auto& e : entries)
    if (Matches(e, key)) return &e;
  // The cast gives both returns the same deduced type, const or not; front() is not evaluated, so
  // an empty list is fine.
  return static_cast<decltype(&entries.front())>(nullptr);
}

}  // namespace

PropertySheet::Entry& PropertySheet::Slot(std::string_view name, PropertyValue::Kind kind) {
  if (Entry* found = FindIn(entries_, name)) {
    // Changing the kind leaves the other value members as they were, but the getters hide them:
    // after SetVector and then SetFloat, GetVector gives Vector4().
    found->kind = kind;
    return *found;
  }
  Entry& added = entries_.emplace_back();
  added.name = std::string(name);
  added.id = Shader::PropertyToID(name);
  added.kind = kind;
  return added;
}

PropertySheet::Entry& PropertySheet::Slot(int id, PropertyValue::Kind kind) {
  if (Entry* found = FindIn(entries_, id)) {
    found->kind = kind;
    return *found;
  }
  // An id without an entry is turned into its name, so that the other Slot creates the entry with
  // both keys filled in.
  const std::string name = Shader::IdToName(id);
  VANTOR_ASSERT(!name.empty(), "a shader property id that Shader::PropertyToID never gave");
  return Slot(name, kind);
}

const PropertySheet::Entry* PropertySheet::Find(std::string_view name) const { return FindIn(entries_, name); }
const PropertySheet::Entry* PropertySheet::Find(int id) const { return FindIn(entries_, id); }

void PropertySheet::SetFloat(std::string_view name, float value) { Slot(name, PropertyValue::Kind::Float).number = value; }
void PropertySheet::SetVector(std::string_view name, const Vector4& value) {
  Slot(name, PropertyValue::Kind::Vector).vector = value;
}
void PropertySheet::SetTexture(std::string_view name, Ref<Texture2D> texture) {
  Slot(name, PropertyValue::Kind::Texture).texture = std::move(texture);
}
void PropertySheet::SetFloat(int id, float value) { Slot(id, PropertyValue::Kind::Float).number = value; }
void PropertySheet::SetVector(int id, const Vector4& value) { Slot(id, PropertyValue::Kind::Vector).vector = value; }
void PropertySheet::SetTexture(int id, Ref<Texture2D> texture) {
  Slot(id, PropertyValue::Kind::Texture).texture = std::move(texture);
}

namespace {

float FloatOf(const PropertySheet::Entry* e) { return e && e->kind == PropertyValue::Kind::Float ? e->number : 0.0f; }
Vector4 VectorOf(const PropertySheet::Entry* e) {
  return e && e->kind == PropertyValue::Kind::Vector ? e->vector : Vector4();
}
Texture2D* TextureOf(const PropertySheet::Entry* e) {
  return e && e->kind == PropertyValue::Kind::Texture ? e->texture.Get() : nullptr;
}

}  // namespace

float PropertySheet::GetFloat(std::string_view name) const { return FloatOf(Find(name)); }
Vector4 PropertySheet::GetVector(std::string_view name) const { return VectorOf(Find(name)); }
Texture2D* PropertySheet::GetTexture(std::string_view name) const { return TextureOf(Find(name)); }
float PropertySheet::GetFloat(int id) const { return FloatOf(Find(id)); }
Vector4 PropertySheet::GetVector(int id) const { return VectorOf(Find(id)); }
Texture2D* PropertySheet::GetTexture(int id) const { return TextureOf(Find(id)); }

}  // namespace engine
