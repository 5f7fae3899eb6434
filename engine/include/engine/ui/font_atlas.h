#pragma once
// engine::FontAtlas: the texture a font draws its requested glyphs into. 8-bit coverage, rows top
// first; glyphs are packed on shelves with one pixel of space around each.
//
// Contract
// - It starts at 256 x 256 and, when a glyph does not fit, doubles its smaller side (height first)
//   up to 4096 x 4096; placed glyphs keep their pixels. Full at that size, Place answers nullopt and
//   the owner clears it. A size change or a clear changes Revision(): every UV made before is stale.
// - UVs (UvRect) have v = 0 at the bottom row, as the engine addresses textures.
// - Thread: main thread only (it belongs to a font).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

// A glyph's place in the atlas, in pixels from the top-left corner.
struct AtlasSlot {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class FontAtlas {
 public:
  static constexpr int kInitialSize = 256;
  static constexpr int kMaxSize = 4096;

  FontAtlas();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Width() * Height() coverage bytes, rows top first.
  const std::vector<std::uint8_t>& Coverage() const { return coverage_; }
  std::uint32_t Revision() const { return revision_; }
  // Grows with every change of the pixels (a glyph drawn, a growth, a clear): copies of the atlas
  // compare it instead of the pixels.
  std::uint64_t PixelVersion() const { return pixelVersion_; }

  // Copies a width x height coverage image (rows top first, `pitch` bytes apart) into free space.
  // An empty image takes no space. nullopt when it does not fit even at the largest size.
  std::optional<AtlasSlot> Place(int width, int height, const std::uint8_t* rows, int pitch);
  // Forgets every glyph (the pixels go to zero); the size stays.
  void Clear();

  // The slot's corners as texture coordinates at the atlas's current size.
  void UvRect(const AtlasSlot& slot, Vector2& bottomLeft, Vector2& topRight) const;

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;  // pixels taken from the left
  };
  std::optional<AtlasSlot> FindSpace(int width, int height);
  bool Grow();

  int width_ = kInitialSize;
  int height_ = kInitialSize;
  std::vector<std::uint8_t> coverage_;
  std::vector<Shelf> shelves_;
  std::uint32_t revision_ = 0;
  std::uint64_t pixelVersion_ = 0;
};

}  // namespace engine
