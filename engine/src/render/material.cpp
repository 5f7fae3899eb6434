/*
 * Copies materials, chooses the render queue they draw with, keeps their keyword list and exposes
 * them to scripts. A copy takes the source's shader name, queue, keywords and properties, then
 * passes to the AssetStore, which owns it from then on. Keywords form a plain list into which
 * EnableKeyword admits no duplicates. RegisterMaterial binds these methods and leaves the property
 * setters and getters to RegisterPropertyAccess.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/content/asset_store.h"
#include "engine/core/type_builder.h"
#include "engine/render/texture.h"
#include "core/exported_classes.h"
#include "render/property_id_args.h"

namespace engine {

Material* Material::CreateCopy(const Material& source, std::string name) {
  auto copy = std::make_unique<Material>(std::move(name), source.shaderName_);
  copy->renderQueue_ = source.renderQueue_;
  copy->keywords_ = source.keywords_;
  copy->properties_ = source.properties_;
  return AssetStore::Instance().Adopt(std::move(copy));
}

// A queue of 0 or more set on the material wins: 2500 gives 2500, while -1 falls to the shader's
// queue, or to the default when there is no shader.
int Material::ResolvedRenderQueue() const {
  if (renderQueue_ >= 0) return renderQueue_;
  const Shader* shader = GetShader();
  return shader ? shader->RenderQueue() : Shader::kDefaultRenderQueue;
}

Color Material::GetColor(std::string_view name) const {
  const Vector4 v = GetVector(name);
  return {v.x, v.y, v.z, v.w};
}

Color Material::GetColor(int id) const {
  const Vector4 v = GetVector(id);
  return {v.x, v.y, v.z, v.w};
}

void Material::EnableKeyword(std::string_view keyword) {
  if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
}
// Does nothing when the keyword is absent, and keeps the others in order.
void Material::DisableKeyword(std::string_view keyword) {
  keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
}
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

void RegisterMaterial() {
  ClassBuilder<Material> builder("Material");
  // The builder is a named local because RegisterPropertyAccess takes it by reference to add more
  // methods.
  builder.Base<Object>()
      .Constructor([](const Material& source) { return Material::CreateCopy(source, source.GetName()); })
      .Property("shaderName", [](const Material& m) { return m.ShaderName(); })
      .Property("shader", &Material::GetShader)
      .Property("renderQueue", &Material::RenderQueue, &Material::SetRenderQueue)
      .Method("EnableKeyword", &Material::EnableKeyword)
      .Method("DisableKeyword", &Material::DisableKeyword)
      .Method("IsKeywordEnabled", &Material::IsKeywordEnabled)
      .Method("HasProperty", [](const Material& m, std::string_view name) { return m.HasProperty(name); })
      .Method("HasProperty", [](const Material& m, int id) { return m.HasProperty(CheckedId(id, "HasProperty")); });
  RegisterPropertyAccess(builder);
}

}  // namespace engine
