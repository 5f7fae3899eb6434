#pragma once
// The decoded form of each asset kind: plain data, made from a payload on any thread (the background
// loads decode on the worker), checked field by field, and turned into engine objects afterwards on
// the main thread (bundle.h). Tools decode with the same functions to check what they pack, so the
// packer and the reader accept exactly the same content.
//
// The data of each kind comes from the table in asset_type.h: the raw and content kinds' structs are
// here, the others in their kind's header (render/texture.h, render/sprite.h, audio/audio_clip.h, ui/font.h, ...).
// Payloads are described in docs/content.md: text and bytes are the raw bytes, a texture is a PNG
// file, a font a TrueType file, every other kind a value map (content_value.h). Every decoder throws ContentError naming the
// asset and the field at fault.
//
// Thread: pure functions and plain values; any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/content/asset_type.h"
#include "engine/content/content_value.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace engine {

struct TextData {
  std::string text;
};

struct BytesData {
  std::vector<std::uint8_t> bytes;
};

// {type: registered class name, fields?: {name: value}}
// The field map stays in its checked wire form (an empty map when absent): the instance's members are
// set from it directly, with no value tree in between.
struct DataAssetData {
  std::string typeName;
  std::vector<std::uint8_t> fields;
  std::uint64_t fieldsBase = 0;  // the map's offset in its source, for errors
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

namespace asset_kinds_detail {
template <class Unused, class... Data>
using VariantOf = std::variant<Data...>;
}  // namespace asset_kinds_detail

// One alternative per kind, in table order.
#define ENGINE_ASSET_KIND_DATA(kind, tag, name, cls, data, ...) , data
using AssetData = asset_kinds_detail::VariantOf<void ENGINE_ASSET_KINDS(ENGINE_ASSET_KIND_DATA)>;
#undef ENGINE_ASSET_KIND_DATA

// Decodes the payload of an asset of kind `type` named `name`; `source` is the bundle's source for
// errors and `base` the payload's offset in it. Throws ContentError.
AssetData DecodeAssetData(AssetType type, std::string_view name, std::span<const std::uint8_t> payload,
                          std::string_view source, std::uint64_t base = 0);

// The same for one already-decoded value tree (the packer decodes trees it built from JSON). Kinds
// stored as raw bytes (text, bytes, texture, font) are refused.
AssetData DecodeAssetValue(AssetType type, std::string_view name, const ContentValue& value,
                           std::string_view source);

}  // namespace engine
