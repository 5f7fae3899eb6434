#pragma once
// PNG encoding of 8-bit RGBA images (rows top first) through libpng, for pictures of a frame.
// Any thread.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The PNG bytes of the image; empty with a reason in error when libpng refuses it or the pixel
// buffer is shorter than width * height * 4.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba, std::string& error);

// Encodes and writes the image whole (a temporary file renamed into place). False with a reason in
// error; the folder must exist.
bool SavePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
             std::string& error);

}  // namespace engine
