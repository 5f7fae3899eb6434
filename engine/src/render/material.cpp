#include "engine/render/material.h"
#include "engine/core/type_builder.h"
#include "engine/render/texture.h"
#include "core/exported_classes.h"

#include <algorithm>
#include <string_view>

namespace engine {

Material::Property& Material::Slot(std::string_view name, PropertyValue::Kind kind) {
  for (auto& p : properties_) {
    if (p.name == name) {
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
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}
void Material::DisableKeyword(std::string_view keyword) {
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void RegisterMaterial() {
  ClassBuilder<Material>("Material")
      .Base<Object>()
      .Property("shaderName", [](const Material& m) { return m.ShaderName(); })
      .Property("renderQueue", &Material::RenderQueue, &Material::SetRenderQueue)
      .Method("SetFloat", &Material::SetFloat)
      .Method("GetFloat", &Material::GetFloat)
      .Method("SetColor", &Material::SetColor)
      .Method("GetColor", &Material::GetColor)
      .Method("SetTexture", [](Material& m, std::string_view name, Texture2D* t) { m.SetTexture(name, Ref<Texture2D>(t)); })
      .Method("GetTexture", &Material::GetTexture)
      .Method("EnableKeyword", &Material::EnableKeyword)
      .Method("DisableKeyword", &Material::DisableKeyword)
      .Method("IsKeywordEnabled", &Material::IsKeywordEnabled);
}

}  // namespace engine
