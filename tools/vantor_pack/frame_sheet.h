#pragma once
// Frame sheets: PNG frames laid out on one texture, the same way for the same frames on every run.
//
// Layout: frames in the given order or by descending height, then name; shelves left to right, a new
// shelf when a frame does not fit the width; `padding` transparent pixels right of and above every
// frame. The width is the
// smallest power of two (at least 32) that holds the widest frame and, with the height, about the
// frames' total area; the height is the smallest power of two holding the shelves. Rectangles are
// pixels with the origin at the bottom left (the engine's sprite rectangles).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/render/texture.h"

namespace vantor_pack {

struct SheetFrame {
  std::string name;
  engine::TextureData image;  // rows top first
  engine::Rect rect;          // where it landed
};

struct FrameSheet {
  int width = 0;
  int height = 0;
  std::vector<SheetFrame> frames;  // in layout order
  std::vector<std::uint8_t> rgba;  // width * height * 4, rows top first
};

enum class FrameOrder {
  TallestFirst,  // shelves fill best
  AsGiven,       // the caller's order is the frames' index (animation frames)
};

// Throws std::runtime_error naming `where` when there are no frames or the sheet would pass 8192 pixels.
FrameSheet LayOutFrames(std::vector<SheetFrame> frames, FrameOrder order, int padding,
                        const std::filesystem::path& where);

// A sheet's pixels (rows top first) as a PNG; throws std::runtime_error naming `where` when they cannot
// be encoded.
std::vector<std::uint8_t> SheetPng(int width, int height, const std::vector<std::uint8_t>& rgba,
                                   const std::filesystem::path& where);

// The sheet's alpha as a colour texture for alpha split: each pixel's alpha in red, green and blue,
// opaque.
std::vector<std::uint8_t> AlphaOf(const FrameSheet& sheet);

}  // namespace vantor_pack
