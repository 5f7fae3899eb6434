#pragma once
// The decoded form of each asset kind: plain data, made from a payload on any thread (the background
// loads decode on the worker), checked field by field, and turned into engine objects afterwards on
// the main thread (bundle.h). Tools decode with the same functions to check what they pack, so the
// packer and the reader accept exactly the same content.
//
// Payloads (docs/content.md has the full description):
//   text, bytes   the raw bytes
//   texture       a PNG file (decoded here to 8-bit RGBA, rows top first)
//   audio clip    a value map {channels, frequency, samples, data}
//   the others    a value map as described by each struct below (content_value.h)
// Every decoder throws ContentError naming the asset and the field at fault.
//
// Thread: pure functions and plain values; any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/content/asset_type.h"
#include "engine/content/content_value.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct TextData {
  std::string text;
};

struct BytesData {
  std::vector<std::uint8_t> bytes;
};

struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top first
};

struct SpriteFrame {
  std::string name;
  Rect rect;                    // pixels in the texture, origin bottom left
  Vector2 pivot{0.5f, 0.5f};    // normalised in the rect
  Vector4 border;               // left, bottom, right, top, in pixels
  float pixelsPerUnit = 100.0f;
};

// {texture: asset ref, rect: [x, y, w, h], pivot?: [x, y], border?: [l, b, r, t], pixelsPerUnit?}
struct SpriteData {
  ContentAssetRef texture;
  SpriteFrame frame;
};

// {texture: asset ref, sprites: [{name, rect, pivot?, border?, pixelsPerUnit?}...]}
struct AtlasData {
  ContentAssetRef texture;
  std::vector<SpriteFrame> sprites;
};

// One material or shader property value: a number, a 4-vector (colours and vectors) or a texture.
struct PropertyValue {
  enum class Kind : std::uint8_t { Float, Vector, Texture };
  Kind kind = Kind::Float;
  float number = 0.0f;
  Vector4 vector;
  ContentAssetRef texture;
};

// {shader: text, renderQueue?: int (-1 = the shader's), keywords?: [text], properties?: {name: value}}
// where a value is a number, a list of 2 to 4 numbers, or an asset reference to a texture.
struct MaterialData {
  std::string shaderName;
  int renderQueue = -1;
  std::vector<std::string> keywords;
  std::vector<std::pair<std::string, PropertyValue>> properties;
};

// {name?: text (default the asset name), renderQueue?: int,
//  properties?: [{name, type: "float"|"range"|"int"|"color"|"vector"|"texture", default?}]}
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

// {channels, frequency, samples, data: bytes (16-bit little-endian PCM, interleaved)}
struct AudioClipData {
  int channels = 0;
  int frequency = 0;
  std::int64_t samples = 0;  // per channel
  std::vector<std::uint8_t> pcm16;
};

// {type: registered class name, fields?: {name: value}}
struct DataAssetData {
  std::string typeName;
  ContentValue fields;  // a map (empty map when absent)
};

// One scene object of a template or a scene:
// {name, active?, layer?, tag?, position?: [x,y,z], rotation?: [x,y,z] Euler degrees or [x,y,z,w],
//  scale?: [x,y,z], components?: [{type, enabled?, fields?: {...}}], children?: [node...]}
struct ComponentSpec {
  std::string typeName;
  bool enabled = true;
  ContentValue fields;  // a map
};
struct ObjectNode {
  std::string name;
  bool active = true;
  int layer = 0;
  std::string tag = "Untagged";
  Vector3 position;
  Quaternion rotation = Quaternion::identity;
  Vector3 scale{1.0f, 1.0f, 1.0f};
  std::vector<ComponentSpec> components;
  std::vector<ObjectNode> children;
};

// The root node itself.
struct ObjectTemplateData {
  ObjectNode root;
};

// {roots: [node...]}
struct SceneData {
  std::vector<ObjectNode> roots;
};

using AssetData = std::variant<TextData, BytesData, TextureData, SpriteData, AtlasData, MaterialData,
                               ShaderData, AudioClipData, DataAssetData, ObjectTemplateData, SceneData>;

// Decodes the payload of an asset of kind `type` named `name`; `source` is the bundle's source for
// errors and `base` the payload's offset in it. Throws ContentError.
AssetData DecodeAssetData(AssetType type, std::string_view name, std::span<const std::uint8_t> payload,
                          std::string_view source, std::uint64_t base = 0);

// PNG bytes to 8-bit RGBA (libpng; palette, grey, 16-bit and interlaced images are converted).
// Throws ContentError for a damaged or truncated image or one larger than 16384 x 16384.
TextureData DecodePng(std::span<const std::uint8_t> png, std::string_view source);

// The same for one already-decoded value tree (the packer decodes trees it built from JSON).
AssetData DecodeAssetValue(AssetType type, std::string_view name, const ContentValue& value,
                           std::string_view source);

}  // namespace engine
