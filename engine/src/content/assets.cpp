/*
 * Lookups on loaded textures, atlases, shaders and materials. Names are found by linear search
 * with exact, case-sensitive comparison. Material setters go through Slot, which finds or creates
 * a property, while the getters go through Find and fall back to a zero, default or null value.
 */
#include <algorithm>

#include "engine/content/asset.h"

namespace engine {

Color32 Texture2D::GetPixel(int x, int y) const {
  if (data_.width <= 0 || data_.height <= 0) return {};
  // Coordinates outside the image read the nearest edge pixel; the size check above keeps the
  // upper bounds from going below 0.
  x = std::clamp(x, 0, data_.width - 1);
  y = std::clamp(y, 0, data_.height - 1);
  // Rows are stored top first while y counts from the bottom. In a 4 by 2 texture, pixel (1, 0) is
  // in row 1, so its bytes start at (1 * 4 + 1) * 4 = 20.
  std::size_t row = static_cast<std::size_t>(data_.height - 1 - y);
  std::size_t at = (row * static_cast<std::size_t>(data_.width) + static_cast<std::size_t>(x)) * 4;
  return {data_.rgba[at], data_.rgba[at + 1], data_.rgba[at + 2], data_.rgba[at + 3]};
}

Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  for (const auto& s : sprites_) {
    if (s->GetName() == name) return s.get();
  }
  return nullptr;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const auto& p : data_.properties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// The reference points into properties_ and is good only until the next property is added, so the
// setters write through it at once.
Material::Property& Material::Slot(std::string_view name, PropertyValue::Kind kind) {
  for (auto& p : properties_) {
    if (p.name == name) {
      // Setting a name again with another kind retypes the property: after SetFloat and then
      // SetVector on one name, GetFloat returns 0.
      p.kind = kind;
      return p;
    }
  }
  properties_.push_back({std::string(name), kind, 0.0f, {}, {}});
  return properties_.back();
}

const Material::Property* Material::Find(std::string_view name) const {
  for (const auto& p : properties_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

void Material::SetFloat(std::string_view name, float value) { Slot(name, PropertyValue::Kind::Float).number = value; }
void Material::SetVector(std::string_view name, const Vector4& value) { Slot(name, PropertyValue::Kind::Vector).vector = value; }
void Material::SetTexture(std::string_view name, Ref<Texture2D> texture) {
  Slot(name, PropertyValue::Kind::Texture).texture = std::move(texture);
}

float Material::GetFloat(std::string_view name) const {
  const Property* p = Find(name);
  return p && p->kind == PropertyValue::Kind::Float ? p->number : 0.0f;
}
Vector4 Material::GetVector(std::string_view name) const {
  const Property* p = Find(name);
  return p && p->kind == PropertyValue::Kind::Vector ? p->vector : Vector4();
}
Color Material::GetColor(std::string_view name) const {
  Vector4 v = GetVector(name);
  return {v.x, v.y, v.z, v.w};
}
Texture2D* Material::GetTexture(std::string_view name) const {
  const Property* p = Find(name);
  return p && p->kind == PropertyValue::Kind::Texture ? p->texture.Get() : nullptr;
}
bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

void Material::EnableKeyword(std::string_view keyword) {
  // Keeps each keyword at most once in the list.
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace engine
