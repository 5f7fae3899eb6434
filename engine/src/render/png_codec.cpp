// PNG decoding through libpng's simplified API, from memory. libpng reports its faults through
// the image's message; they become ContentError here. The size bound keeps a hostile header from
// asking for a huge buffer.
#include <png.h>

#include <cstring>
#include <limits>

#include "engine/content/content_error.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
constexpr png_uint_32 kMaxSide = 16384;
}

TextureData DecodePng(std::span<const std::uint8_t> png, std::string_view source) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
    std::string message = std::string("not a readable PNG image: ") + image.message;
    png_image_free(&image);
    throw ContentError(source, message);
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    png_image_free(&image);
    throw ContentError(source, "PNG image of " + std::to_string(image.width) + " x " +
                                   std::to_string(image.height) + " pixels is out of bounds");
  }
  image.format = PNG_FORMAT_RGBA;
  TextureData texture;
  texture.width = static_cast<int>(image.width);
  texture.height = static_cast<int>(image.height);
  texture.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, texture.rgba.data(), 0, nullptr)) {
    std::string message = std::string("damaged PNG image: ") + image.message;
    png_image_free(&image);
    throw ContentError(source, message);
  }
  return texture;
}

}  // namespace engine
