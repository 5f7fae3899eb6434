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

  const std::string& ShaderName() const { return shaderName_; }
  void SetShaderName(std::string name) { shaderName_ = std::move(name); }
  // -1: the shader's own queue.
  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }

  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, const Vector4& value);
  void SetColor(std::string_view name, const Color& value) { SetVector(name, Vector4(value)); }
  void SetTexture(std::string_view name, Ref<Texture2D> texture);
  // 0, the zero vector, black or null when the property is unset or of another kind.
  float GetFloat(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Color GetColor(std::string_view name) const;
  Texture2D* GetTexture(std::string_view name) const;
  bool HasProperty(std::string_view name) const;

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& Keywords() const { return keywords_; }

 private:
  struct Property {
    std::string name;
    PropertyValue::Kind kind;
    float number = 0;
    Vector4 vector;
    Ref<Texture2D> texture;
  };
  Property& Slot(std::string_view name, PropertyValue::Kind kind);
  const Property* Find(std::string_view name) const;

  std::string shaderName_;
  int renderQueue_ = -1;
  std::vector<std::string> keywords_;
  std::vector<Property> properties_;
};

}  // namespace engine
