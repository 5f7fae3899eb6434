#pragma once
// The asset classes of content bundles: engine objects made from a bundle's entries (bundle.h) or
// in code, owned by the asset store (asset_store.h) and held elsewhere through engine::Ref.
//
// Contract
// - Ownership: the AssetStore owns every asset. Destroying a bundle with Unload(true) destroys the
//   assets taken from it; Unload(false) leaves them alive (they stay until AssetStore::Destroy).
//   Refs to a destroyed asset read as null.
// - References between assets (a sprite's texture, a material's textures) are Refs: they read as
//   null once the other asset is destroyed.
// - Thread: main thread only (constructors included: assets are made on the main thread from data
//   decoded on any thread).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset_data.h"
#include "engine/content/asset_type.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

class Asset : public Object {
 public:
  AssetType Type() const { return type_; }
  // The bundle it was loaded from; empty for an asset made in code.
  const std::string& BundleName() const { return bundleName_; }
  void SetBundleName(std::string name) { bundleName_ = std::move(name); }

 protected:
  Asset(AssetType type, std::string name) : Object(std::move(name)), type_(type) {}

 private:
  AssetType type_;
  std::string bundleName_;
};

class TextAsset final : public Asset {
 public:
  TextAsset(std::string name, std::string text) : Asset(AssetType::Text, std::move(name)), text_(std::move(text)) {}
  const std::string& Text() const { return text_; }
  std::span<const std::uint8_t> Bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()};
  }

 private:
  std::string text_;
};

class BytesAsset final : public Asset {
 public:
  BytesAsset(std::string name, std::vector<std::uint8_t> bytes)
      : Asset(AssetType::Bytes, std::move(name)), bytes_(std::move(bytes)) {}
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// An 8-bit RGBA image, rows top first.
class Texture2D final : public Asset {
 public:
  Texture2D(std::string name, TextureData data)
      : Asset(AssetType::Texture, std::move(name)), data_(std::move(data)) {}
  int Width() const { return data_.width; }
  int Height() const { return data_.height; }
  const std::vector<std::uint8_t>& Pixels() const { return data_.rgba; }
  // The pixel at (x, y) with y counted from the bottom row, as engines address textures; clamped to
  // the image.
  Color32 GetPixel(int x, int y) const;

 private:
  TextureData data_;
};

class Sprite final : public Asset {
 public:
  Sprite(std::string name, Ref<Texture2D> texture, const SpriteFrame& frame)
      : Asset(AssetType::Sprite, std::move(name)), texture_(std::move(texture)), frame_(frame) {}
  Texture2D* GetTexture() const { return texture_.Get(); }
  const Rect& GetRect() const { return frame_.rect; }
  // Normalised in the rect.
  const Vector2& Pivot() const { return frame_.pivot; }
  // Left, bottom, right, top in pixels.
  const Vector4& Border() const { return frame_.border; }
  float PixelsPerUnit() const { return frame_.pixelsPerUnit; }

 private:
  Ref<Texture2D> texture_;
  SpriteFrame frame_;
};

// A texture with named sprites cut from it. The atlas owns its sprites: they are destroyed with it.
class SpriteAtlas final : public Asset {
 public:
  SpriteAtlas(std::string name, Ref<Texture2D> texture, std::vector<std::unique_ptr<Sprite>> sprites)
      : Asset(AssetType::Atlas, std::move(name)), texture_(std::move(texture)), sprites_(std::move(sprites)) {}
  Texture2D* GetTexture() const { return texture_.Get(); }
  // The sprite of that name (exact), or null.
  Sprite* GetSprite(std::string_view name) const;
  std::size_t SpriteCount() const { return sprites_.size(); }
  Sprite* SpriteAt(std::size_t index) const { return index < sprites_.size() ? sprites_[index].get() : nullptr; }

 private:
  Ref<Texture2D> texture_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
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

// Recorded, not drawn: a shader name, a render queue, keywords and property values that renderers
// and tests read.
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

class AudioClip final : public Asset {
 public:
  AudioClip(std::string name, AudioClipData data) : Asset(AssetType::AudioClip, std::move(name)), data_(std::move(data)) {}
  int Channels() const { return data_.channels; }
  int Frequency() const { return data_.frequency; }
  std::int64_t Samples() const { return data_.samples; }
  // Seconds.
  float Length() const { return static_cast<float>(static_cast<double>(data_.samples) / data_.frequency); }
  const std::vector<std::uint8_t>& Pcm16() const { return data_.pcm16; }

 private:
  AudioClipData data_;
};

}  // namespace engine
