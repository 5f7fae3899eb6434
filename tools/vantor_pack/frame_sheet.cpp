// Shelf layout over powers of two: simple, and stable for a given set of frames, which keeps packed
// bundles byte-identical between runs.

#include "frame_sheet.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/render/png_writer.h"

namespace vantor_pack {
namespace {

constexpr int kMinSide = 32;
constexpr int kMaxSide = 8192;

// 300 gives 512 and 256 stays 256. The lower bound of 1 keeps a negative number from turning into
// a huge unsigned one.
int PowerOfTwoAtLeast(long long n) { return static_cast<int>(std::bit_ceil(static_cast<unsigned long long>(std::max(n, 1LL)))); }

// Places the frames on shelves of `width`; returns the height used.
int PlaceOnShelves(std::vector<SheetFrame>& frames, int width, int padding) {
  // With width 64 and padding 2, frames of 30x20, 30x10 and 30x8 take 32 columns each: two fill
  // the first shelf, and the third starts a new one at 22, the tallest height plus padding. The
  // height used is 22 + 10 = 32.
  int x = 0, shelfTop = 0, shelfHeight = 0;  // y counted from the top while placing
  for (SheetFrame& f : frames) {
    const int w = f.image.width + padding, h = f.image.height + padding;
    // The test on x stops an empty shelf from being closed. LayOutFrames picks a width that holds
    // the widest frame, so a frame alone on its shelf fits.
    if (x > 0 && x + w > width) {
      shelfTop += shelfHeight;
      x = 0;
      shelfHeight = 0;
    }
    f.rect = engine::Rect(static_cast<float>(x), static_cast<float>(shelfTop), static_cast<float>(f.image.width),
                          static_cast<float>(f.image.height));
    x += w;
    shelfHeight = std::max(shelfHeight, h);
  }
  return shelfTop + shelfHeight;
}

}  // namespace

FrameSheet LayOutFrames(std::vector<SheetFrame> frames, FrameOrder order, int padding,
                        const std::filesystem::path& where) {
  if (frames.empty()) throw std::runtime_error(where.string() + ": no PNG frames");
  if (order == FrameOrder::TallestFirst) {
    // Tall frames first leave less waste on each shelf. Frames of equal height go by name because
    // std::sort does not keep the order of equal items.
    std::sort(frames.begin(), frames.end(), [](const SheetFrame& a, const SheetFrame& b) {
      return a.image.height != b.image.height ? a.image.height > b.image.height : a.name < b.name;
    });
  }
  long long area = 0;
  int widest = 0;
  for (const SheetFrame& f : frames) {
    // The cast makes the product long long, so large frames do not overflow int.
    area += static_cast<long long>(f.image.width + padding) * (f.image.height + padding);
    widest = std::max(widest, f.image.width + padding);
  }
  FrameSheet sheet;
  // Aims for a roughly square sheet. Ten 62x62 frames with padding 2 cover 40960 pixels, whose
  // root rounds up to 203, so the width is 256; four fit on a shelf, three shelves use 192 rows,
  // and the height becomes 256 too.
  sheet.width = std::max({kMinSide, PowerOfTwoAtLeast(widest),
                          PowerOfTwoAtLeast(static_cast<long long>(std::ceil(std::sqrt(static_cast<double>(area)))))});
  const int used = PlaceOnShelves(frames, sheet.width, padding);
  sheet.height = std::max(kMinSide, PowerOfTwoAtLeast(used));
  // Tested before the pixels are allocated. Padding counts even at the edge: a frame 8191 wide
  // with padding 2 needs 8193 columns, which rounds up to 16384 and is refused.
  if (sheet.width > kMaxSide || sheet.height > kMaxSide)
    throw std::runtime_error(where.string() + ": the frames need a sheet larger than 8192 x 8192");

  // Zero fill leaves the padding and unused space fully transparent.
  sheet.rgba.assign(static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height) * 4, 0);
  for (SheetFrame& f : frames) {
    // The rectangle is still measured from the top here, matching the row order of the pixels, so
    // the copy must come before y is flipped. Values up to 8192 are exact in a float.
    const int left = static_cast<int>(f.rect.x), top = static_cast<int>(f.rect.y);
    for (int row = 0; row < f.image.height; ++row) {
      const auto* from = &f.image.rgba[static_cast<std::size_t>(row) * static_cast<std::size_t>(f.image.width) * 4];
      auto* to = &sheet.rgba[(static_cast<std::size_t>(top + row) * static_cast<std::size_t>(sheet.width) +
                              static_cast<std::size_t>(left)) * 4];
      std::copy(from, from + static_cast<std::size_t>(f.image.width) * 4, to);
    }
    // From top-down placement to the engine's bottom-left origin.
    f.rect.y = static_cast<float>(sheet.height - top - f.image.height);
  }
  sheet.frames = std::move(frames);
  return sheet;
}

std::vector<std::uint8_t> SheetPng(int width, int height, const std::vector<std::uint8_t>& rgba,
                                   const std::filesystem::path& where) {
  std::string error;
  std::vector<std::uint8_t> png = engine::EncodePng(width, height, rgba, error);
  // An empty result is the sign of failure, and `error` then supplies the reason.
  if (png.empty()) throw std::runtime_error(where.string() + ": cannot encode the sheet: " + error);
  return png;
}

std::vector<std::uint8_t> AlphaOf(const FrameSheet& sheet) {
  std::vector<std::uint8_t> out(sheet.rgba.size());
  for (std::size_t i = 0; i + 3 < sheet.rgba.size(); i += 4) {
    const std::uint8_t a = sheet.rgba[i + 3];
    // A pixel (10, 20, 30, 128) becomes (128, 128, 128, 255): the alpha moves into the colour
    // channels and the copy itself is opaque.
    out[i] = out[i + 1] = out[i + 2] = a;
    out[i + 3] = 255;
  }
  return out;
}

}  // namespace vantor_pack
