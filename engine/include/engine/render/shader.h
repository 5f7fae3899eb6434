#pragma once
// Shaders: a name that materials refer to, a render queue and declared properties. The decoded form
// (ShaderData, any thread) and the shader asset (main thread), and the property value that shaders
// and materials share.
// Payload: a value map {name?: text (default the asset name), renderQueue?: int,
//   properties?: [{name, type: "float"|"range"|"int"|"color"|"vector"|"texture", default?}]}.
//
// Property ids: PropertyToID gives every property name one id for the whole process (the first name
// asked for gets 1, the next 2, ...; the same name always the same id), so code can look names up once
// and pass ids. Any thread (the table is locked); ids are never dropped.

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

  // The loaded shader asset whose shader name is `name` (the oldest when several are loaded); null when
  // none is loaded. Main thread only.
  static Shader* Find(std::string_view name);

  static int PropertyToID(std::string_view name);
  // The name of an id PropertyToID gave; empty for any other number.
  static std::string IdToName(int id);
  // Render queue when a material does not set its own and no shader of its name is loaded.
  static constexpr int kDefaultRenderQueue = 2000;

  // The highest shader level of detail renderers are recorded under, for the current World (a new
  // World starts at the largest int: every level allowed). Main thread only.
  static int GetGlobalMaximumLOD();
  static void SetGlobalMaximumLOD(int lod);

 private:
  ShaderData data_;
};

}  // namespace engine
