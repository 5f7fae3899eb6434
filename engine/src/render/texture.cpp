/*
 * Reads single pixels from RGBA bytes, counting y from the bottom although the rows are stored
 * from the top.
 */
#include "engine/render/texture.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

#include <algorithm>

namespace engine {

Color32 Texture2D::GetPixel(int x, int y) const {
  if (data_.width <= 0 || data_.height <= 0) return {};
  // Coordinates outside the image read the nearest edge pixel.
  x = std::clamp(x, 0, data_.width - 1);
  y = std::clamp(y, 0, data_.height - 1);
  std::size_t row = static_cast<std::size_t>(data_.height - 1 - y);
  // In an image 4 wide and 3 high, pixel (1, 0) lies in stored row 2, at byte (2 * 4 + 1) * 4 =
  // 36.
  std::size_t at = (row * static_cast<std::size_t>(data_.width) + static_cast<std::size_t>(x)) * 4;
  return {data_.rgba[at], data_.rgba[at + 1], data_.rgba[at + 2], data_.rgba[at + 3]};
}

void RegisterTexture2D() {
  ClassBuilder<Texture2D>("Texture2D")
      .Base<Object>()
      .Property("width", &Texture2D::Width)
      .Property("height", &Texture2D::Height);
}

}  // namespace engine
