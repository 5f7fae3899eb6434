#pragma once
// Zel atlas sources written by a test: PNG frames under NAME.zelatlas/ACTION/DIR/, each frame filled
// with one colour whose red channel is its place in the atlas's frame order, so a test reads a frame
// back from the packed sheet.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/png_writer.h"
#include "test_support/files.h"

namespace zel_test {

// Writes one w x h frame of colour (red, 0, 200) and alpha 128 at folder/relative.
inline void WriteFrame(const std::filesystem::path& file, int w, int h, std::uint8_t red) {
  std::filesystem::create_directories(file.parent_path());
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < w * h; ++i) rgba.insert(rgba.end(), {red, 0, 200, 128});
  std::string error;
  ASSERT_TRUE(engine::SavePng(file, w, h, rgba, error)) << error;
}

// A soldier atlas: "idle" for every direction (2 frames), "walk" in directions 0 and 2 (3 frames
// each, named 1, 2, 10 so that the numeric order matters), 10 x 20 pixels at 10 pixels per unit,
// pivot at the feet.
inline void WriteSoldierAtlas(const std::filesystem::path& bundleFolder, const std::string& name = "soldier") {
  const std::filesystem::path atlas = bundleFolder / (name + ".zelatlas");
  std::filesystem::create_directories(atlas);
  vantor_test::WriteFile(atlas / "zelatlas.json", R"({"pivot": [0.5, 0], "pixelsPerUnit": 10})");
  WriteFrame(atlas / "idle/all/1.png", 10, 20, 0);
  WriteFrame(atlas / "idle/all/2.png", 10, 20, 1);
  std::uint8_t red = 2;
  for (const char* dir : {"0", "2"}) {
    for (const char* frame : {"1", "2", "10"}) WriteFrame(atlas / "walk" / dir / (std::string(frame) + ".png"), 10, 20, red++);
  }
}

}  // namespace zel_test
