#pragma once
// Materials: recorded, not drawn. The decoded form (MaterialData, any thread) and the material asset
// (main thread): a shader name, a render queue, keywords and property values that renderers and
// tests read.
// Payload: a value map {shader: text, renderQueue?: int (-1 = the shader's), keywords?: [text],
//   properties?: {name: value}}, a value being a number, a list of 2 to 4 numbers, or a texture
//   reference.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector4.h"
#include "engine/render/property_sheet.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace engine {

struct MaterialData {
  std::string shaderName;
  int renderQueue = -1;
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, PropertyValue>> properties;
};

class Material final : public Asset {
 public:
  Material(std::string name, std::string shaderName) : Asset(AssetType::Material, std::move(name)), shaderName_(std::move(shaderName)) {}

  // A copy made in code (an instance material, a renderer's own copy), owned by the asset store.
  static Material* CreateCopy(const Material& source, std::string name);

  const std::string& ShaderName() const { return shaderName_; }
  void SetShaderName(std::string name) { shaderName_ = std::move(name); }
  // The loaded shader of ShaderName(); null when none is loaded (Shader::Find).
  Shader* GetShader() const { return Shader::Find(shaderName_); }
  // -1: the shader's own queue.
  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  // The queue it draws in: its own, else its shader's, else Shader::kDefaultRenderQueue.
  int ResolvedRenderQueue() const;

  void SetFloat(std::string_view name, float value) { properties_.SetFloat(name, value); }
  void SetVector(std::string_view name, const Vector4& value) { properties_.SetVector(name, value); }
  void SetColor(std::string_view name, const Color& value) { SetVector(name, Vector4(value)); }
  void SetTexture(std::string_view name, Ref<Texture2D> texture) { properties_.SetTexture(name, std::move(texture)); }
  // 0, the zero vector, black or null when the property is unset or of another kind.
  float GetFloat(std::string_view name) const { return properties_.GetFloat(name); }
  Vector4 GetVector(std::string_view name) const { return properties_.GetVector(name); }
  Color GetColor(std::string_view name) const;
  Texture2D* GetTexture(std::string_view name) const { return properties_.GetTexture(name); }
  bool HasProperty(std::string_view name) const { return properties_.Has(name); }
  // By property id (Shader::PropertyToID), the same entries as their names.
  void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
  void SetVector(int id, const Vector4& value) { properties_.SetVector(id, value); }
  void SetColor(int id, const Color& value) { SetVector(id, Vector4(value)); }
  void SetTexture(int id, Ref<Texture2D> texture) { properties_.SetTexture(id, std::move(texture)); }
  float GetFloat(int id) const { return properties_.GetFloat(id); }
  Vector4 GetVector(int id) const { return properties_.GetVector(id); }
  Color GetColor(int id) const;
  Texture2D* GetTexture(int id) const { return properties_.GetTexture(id); }
  bool HasProperty(int id) const { return properties_.Has(id); }
  const PropertySheet& Properties() const { return properties_; }

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& Keywords() const { return keywords_; }

 private:
  std::string shaderName_;
  int renderQueue_ = -1;
  std::vector<std::string> keywords_;
  PropertySheet properties_;
};

}  // namespace engine
