/*
 * Packs glyph coverage, one byte a pixel with the top row first, into shelves: rows filled from
 * left to right and stacked downwards. Place looks for room and doubles the atlas until the glyph
 * fits or the limit is reached. The revision changes when UVs given out earlier no longer hold,
 * the pixel version whenever the coverage changes.
 */
#include "engine/ui/font_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// One pixel of space left and above the first glyphs, and right and below every glyph, so that
// filtering never reads a neighbour.
constexpr int kGap = 1;

// A shelf taller than this for a glyph would waste most of its row.
bool ShelfSuits(int shelfHeight, int height) { return shelfHeight >= height && shelfHeight <= height + height / 3 + 2; }

}  // namespace

FontAtlas::FontAtlas() : coverage_(std::size_t(width_) * height_, 0) {}

std::optional<AtlasSlot> FontAtlas::Place(int width, int height, const std::uint8_t* rows, int pitch) {
  if (width <= 0 || height <= 0) return AtlasSlot{};
  // Refused before any growth, as no size of atlas could hold it.
  if (width + 2 * kGap > kMaxSize || height + 2 * kGap > kMaxSize) return std::nullopt;
  std::optional<AtlasSlot> slot = FindSpace(width, height);
  while (!slot) {
    if (!Grow()) return std::nullopt;
    slot = FindSpace(width, height);
  }
  for (int row = 0; row < height; ++row) {
    // The signed offset lets a negative pitch step backwards through memory from the top row.
    std::memcpy(&coverage_[std::size_t(slot->y + row) * width_ + slot->x], rows + std::ptrdiff_t(row) * pitch,
                std::size_t(width));
  }
  ++pixelVersion_;
  return slot;
}

std::optional<AtlasSlot> FontAtlas::FindSpace(int width, int height) {
  const int needWidth = width + kGap;
  const int needHeight = height + kGap;
  for (Shelf& shelf : shelves_) {
    // A 12 pixel glyph needs 13 with its gap and accepts shelves 13 to 19 high (13 + 13 / 3 + 2).
    if (ShelfSuits(shelf.height, needHeight) && shelf.used + needWidth <= width_) {
      AtlasSlot slot{shelf.used, shelf.y, width, height};
      shelf.used += needWidth;
      return slot;
    }
  }
  const int top = shelves_.empty() ? kGap : shelves_.back().y + shelves_.back().height;
  if (top + needHeight > height_ || kGap + needWidth > width_) return std::nullopt;
  shelves_.push_back({top, needHeight, kGap + needWidth});
  return AtlasSlot{kGap, top, width, height};
}

bool FontAtlas::Grow() {
  // Height doubles first, then width: 256x256 becomes 256x512, then 512x512. Added rows leave the
  // old pixels where they are.
  if (height_ <= width_ && height_ < kMaxSize) {
    height_ *= 2;
    coverage_.resize(std::size_t(width_) * height_, 0);
  } else if (width_ < kMaxSize) {
    const int newWidth = width_ * 2;
    // A new width changes where each row starts, so the rows are copied one by one.
    std::vector<std::uint8_t> wider(std::size_t(newWidth) * height_, 0);
    for (int row = 0; row < height_; ++row) {
      std::memcpy(&wider[std::size_t(row) * newWidth], &coverage_[std::size_t(row) * width_], std::size_t(width_));
    }
    coverage_ = std::move(wider);
    width_ = newWidth;
  } else {
    return false;
  }
  ++revision_;
  ++pixelVersion_;
  return true;
}

void FontAtlas::Clear() {
  std::fill(coverage_.begin(), coverage_.end(), std::uint8_t(0));
  shelves_.clear();
  ++revision_;
  ++pixelVersion_;
}

void FontAtlas::UvRect(const AtlasSlot& slot, Vector2& bottomLeft, Vector2& topRight) const {
  const float w = static_cast<float>(width_);
  const float h = static_cast<float>(height_);
  // Slots count y downwards and UVs upwards, hence the flip: y 64 and height 64 in a 256 high
  // atlas give v from 0.5 to 0.75. At height 512 the same slot gives 0.75 to 0.875.
  bottomLeft = {static_cast<float>(slot.x) / w, 1.0f - static_cast<float>(slot.y + slot.height) / h};
  topRight = {static_cast<float>(slot.x + slot.width) / w, 1.0f - static_cast<float>(slot.y) / h};
}

}  // namespace engine
