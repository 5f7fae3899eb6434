#pragma once
// The kinds of asset a content bundle holds: the one table of them, and what it gives (the AssetType
// enum, names, tag lookups, the asset class of each kind).
//
// Adding a kind (a mesh, an animation clip) is one row below plus its reader: a source file
// that defines the row's reader function (payload -> decoded data) and MakeAsset for the data (data ->
// asset, on the main thread), with the data struct and the asset class in the kind's own header
// (included by content/asset_data.h). The bundle reader, the decoders, the loaders' type names and
// the packer all read this table.
//
// Thread: constants and pure functions, any thread.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

// ORDER asset-kinds: one row per kind, in tag order. Tags are stored in bundle files: never renumber,
// only append (docs/content.md lists the same rows).
//   kind     the AssetType enumerator
//   tag      its number in bundle files and in asset references
//   name     in source descriptions (NAME.<name>.json, "$type") and in messages
//   class    the asset class made from it; its name is the type name loaders use
//   data     the decoded form (plain data, made on any thread)
//   reader   the function that decodes a payload into `data`, defined in the kind's reader file
//   packer   the tools/vantor_pack function that turns a source file into the payload
//   sources  the source file extensions the packer takes for it (described kinds: NAME.<name>.json)
#define ENGINE_ASSET_KINDS(X)                                                                            \
  /* kind,         tag, name,       class,          data,               reader,             packer,          sources */ \
  X(Text,            1, "text",     TextAsset,      TextData,           ReadText,           PackFile,        ".txt .json .csv .xml .lua") \
  X(Bytes,           2, "bytes",    BytesAsset,     BytesData,          ReadBytes,          PackFile,        ".bytes .bin") \
  X(Texture,         3, "texture",  Texture2D,      TextureData,        ReadTexture,        PackFile,        ".png") \
  X(Sprite,          4, "sprite",   Sprite,         SpriteData,         ReadSprite,         PackDescription, "") \
  X(Atlas,           5, "atlas",    SpriteAtlas,    AtlasData,          ReadAtlas,          PackDescription, "") \
  X(Material,        6, "material", Material,       MaterialData,       ReadMaterial,       PackDescription, "") \
  X(Shader,          7, "shader",   Shader,         ShaderData,         ReadShader,         PackDescription, "") \
  X(AudioClip,       8, "audio",    AudioClip,      AudioClipData,      ReadAudioClip,      PackWav,         ".wav") \
  X(DataAsset,       9, "data",     DataAsset,      DataAssetData,      ReadDataAsset,      PackDescription, "") \
  X(ObjectTemplate, 10, "template", ObjectTemplate, ObjectTemplateData, ReadObjectTemplate, PackDescription, "") \
  X(Scene,          11, "scene",    SceneAsset,     SceneData,          ReadScene,          PackDescription, "") \
  X(Font,           12, "font",     Font,           FontData,           ReadFont,           PackFile,        ".ttf") \
  X(AnimationClip,  13, "animation", AnimationClip, AnimationClipData,  ReadAnimationClip,  PackDescription, "")

namespace engine {

enum class AssetType : std::uint8_t {
  Any = 0,  // a filter that matches every kind; never stored
#define ENGINE_ASSET_KIND_ENUM(kind, tag, ...) kind = tag,
  ENGINE_ASSET_KINDS(ENGINE_ASSET_KIND_ENUM)
#undef ENGINE_ASSET_KIND_ENUM
};

namespace asset_kinds_detail {
#define ENGINE_ASSET_KIND_TAG(kind, tag, ...) tag,
inline constexpr std::uint8_t kTags[] = {ENGINE_ASSET_KINDS(ENGINE_ASSET_KIND_TAG)};
#undef ENGINE_ASSET_KIND_TAG
constexpr bool TagsRunFromOne() {
  for (std::size_t i = 0; i < std::size(kTags); ++i) {
    if (std::size_t(kTags[i]) != i + 1) return false;
  }
  return true;
}
}  // namespace asset_kinds_detail

// Tag lookups index by tag, so the rows must run 1, 2, 3, ... with no gap.
static_assert(asset_kinds_detail::TagsRunFromOne(), "asset kind tags must run from 1 in table order");

inline constexpr auto kLastAssetTypeTag = static_cast<std::uint8_t>(std::size(asset_kinds_detail::kTags));

// The table's names ("text", "texture", "audio", ...); "any" for Any, "unknown" outside the table.
std::string_view AssetTypeName(AssetType type);
// The kind of a stored tag; nullopt for 0 and for tags this build does not know.
std::optional<AssetType> AssetTypeFromTag(std::uint8_t tag);
// The kind named as by AssetTypeName (exact, lower case, "any" included); nullopt for anything else.
std::optional<AssetType> AssetTypeFromName(std::string_view name);

// True when an asset of kind `stored` answers a request for kind `wanted`.
constexpr bool AssetTypeMatches(AssetType wanted, AssetType stored) {
  return wanted == AssetType::Any || wanted == stored;
}

// The kind whose assets are of class T; Any for every other class (Asset itself included).
#define ENGINE_ASSET_KIND_CLASS(kind, tag, name, cls, ...) class cls;
ENGINE_ASSET_KINDS(ENGINE_ASSET_KIND_CLASS)
#undef ENGINE_ASSET_KIND_CLASS
template <class T>
inline constexpr AssetType kAssetTypeOf = AssetType::Any;
#define ENGINE_ASSET_KIND_OF(kind, tag, name, cls, ...) \
  template <>                                          \
  inline constexpr AssetType kAssetTypeOf<cls> = AssetType::kind;
ENGINE_ASSET_KINDS(ENGINE_ASSET_KIND_OF)
#undef ENGINE_ASSET_KIND_OF

}  // namespace engine
