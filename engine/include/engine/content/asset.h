#pragma once
// The asset base of content bundles, and the raw assets (text, bytes). Assets are engine objects made
// from a bundle's entries (bundle.h) or in code, owned by the asset store (asset_store.h) and held
// elsewhere through engine::Ref. The other kinds have headers of their own in their areas
// (render/texture.h, render/sprite.h, audio/audio_clip.h, ...; the table in asset_type.h lists them).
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
#include <span>
#include <string>
#include <vector>

#include "engine/content/asset_type.h"
#include "engine/core/object.h"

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

}  // namespace engine
