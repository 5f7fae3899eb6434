#pragma once
// Textures: the decoded image (TextureData, any thread) and the texture asset (Texture2D, main thread).
// Payload in a bundle: a PNG file, decoded with libpng to 8-bit RGBA when the asset loads.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/asset.h"
#include "engine/math/color32.h"

namespace engine {

struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top first
};

// PNG bytes to 8-bit RGBA (libpng; palette, grey, 16-bit and interlaced images are converted).
// Throws ContentError for a damaged or truncated image or one larger than 16384 x 16384.
// Any thread.
TextureData DecodePng(std::span<const std::uint8_t> png, std::string_view source);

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
  // New pixels for the same texture: what holds it sees them at once (a font atlas's copy grows).
  void SetData(TextureData data) { data_ = std::move(data); }

 private:
  TextureData data_;
};

}  // namespace engine
