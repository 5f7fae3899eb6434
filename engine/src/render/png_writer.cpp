// libpng's simplified writer: one call sizes the output, a second fills it.

#include "engine/render/png_writer.h"

#include <png.h>

#include <cstring>
#include <string_view>

#include "core/atomic_file.h"

namespace engine {

// Takes 4 bytes per pixel in RGBA order. An empty result means failure, with the reason in error;
// on success error is left untouched.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "an image of " + std::to_string(width) + " x " + std::to_string(height) + " pixels has no pixels";
    return {};
  }
  // Widened before multiplying, since 32768 x 32768 x 4 is 4294967296 and overflows an int. A
  // longer buffer is accepted and its surplus ignored.
  if (rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "the pixel buffer is shorter than the image";
    return {};
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // A libpng macro that takes the image and size themselves, not their addresses. The row stride
  // of 0 means rows packed without gaps.
  if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) {
    error = std::string("cannot encode the PNG image: ") + image.message;
    png_image_free(&image);
    return {};
  }
  std::vector<std::uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
    error = std::string("cannot encode the PNG image: ") + image.message;
    png_image_free(&image);
    return {};
  }
  // The second call writes the length used back into size, so this cuts any unused tail.
  bytes.resize(size);
  return bytes;
}

bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
             std::string& error) {
  const std::vector<std::uint8_t> bytes = EncodePng(width, height, rgba, error);
  if (bytes.empty()) return false;
  return detail::WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

}  // namespace engine
