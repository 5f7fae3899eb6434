#pragma once
// Shaders: a name that materials refer to, a render queue and declared properties. The decoded form
// (ShaderData, any thread) and the shader asset (main thread), and the property value that shaders
// and materials share.
// Payload: a value map {name?: text (default the asset name), renderQueue?: int,
//   properties?: [{name, type: "float"|"range"|"int"|"color"|"vector"|"texture", default?}]}.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/content_value.h"
#include "engine/math/vector4.h"

namespace engine {

// One material or shader property value: a number, a 4-vector (colours and vectors) or a texture.
struct PropertyValue {
  enum class Kind : std::uint8_t { Float, Vector, Texture };
  Kind kind = Kind::Float;
  float number = 0.0f;
  Vector4 vector;
  ContentAssetRef texture;
};

struct ShaderProperty {
  std::string name;
  std::string type;
  PropertyValue defaultValue;
};

struct ShaderData {
  std::string name;
  int renderQueue = 2000;
  std::vector<ShaderProperty> properties;
};

class Shader final : public Asset {
 public:
  Shader(std::string assetName, ShaderData data) : Asset(AssetType::Shader, std::move(assetName)), data_(std::move(data)) {}
  // The shader's own name ("UI/TGUIGraphic"), which materials name.
  const std::string& ShaderName() const { return data_.name; }
  int RenderQueue() const { return data_.renderQueue; }
  const std::vector<ShaderProperty>& Properties() const { return data_.properties; }
  const ShaderProperty* FindProperty(std::string_view name) const;

 private:
  ShaderData data_;
};

}  // namespace engine
