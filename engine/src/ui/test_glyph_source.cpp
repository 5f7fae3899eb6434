// The test font: filled boxes of the fixed metrics documented in font.h.
#include <algorithm>
#include <cmath>
#include <vector>

#include "glyph_source.h"
#include "text_chars.h"

namespace engine::font_detail {
namespace {

int RoundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

class TestGlyphSource final : public GlyphSource {
 public:
  std::string FamilyName() const override { return "Vantor Test"; }

  FontMetrics Metrics(int size) override {
    // Descent takes what ascent leaves, so the two always add up to the size however 0.8 rounds:
    // size 16 gives ascent 13 (from 12.8), descent 3 and line height 16.
    const int ascent = RoundHalfUp(0.8 * size);
    return {ascent, size - ascent, size};
  }

  bool HasCharacter(char32_t) const override { return true; }

  GlyphImage Render(char32_t ch, int size, FontStyle) override {
    const FontMetrics m = Metrics(size);
    const bool wide = text_detail::IsWideCharacter(ch);
    GlyphImage image;
    if (text_detail::IsControlCharacter(ch)) return image;
    image.advance = wide ? size : RoundHalfUp(size / 2.0);
    if (text_detail::IsSpaceCharacter(ch)) return image;
    image.left = 0;
    image.width = image.advance;
    image.top = m.ascent;
    image.rows = m.ascent + m.descent;
    // An underscore is a thin bar resting on the bottom of the descent. At size 16 it has 2 rows
    // and its top at -3 + 2 = -1, one pixel under the baseline.
    if (ch == U'_') {
      image.rows = std::max(1, RoundHalfUp(size / 10.0));
      image.top = -m.descent + image.rows;
    }
    image.pitch = image.width;
    // The image points into this member, so the next Render overwrites or moves its pixels: use or
    // copy them before that.
    ink_.assign(std::size_t(image.width) * image.rows, 255);
    image.coverage = ink_.data();
    return image;
  }

 private:
  std::vector<std::uint8_t> ink_;
};

}  // namespace

std::unique_ptr<GlyphSource> MakeTestGlyphSource() { return std::make_unique<TestGlyphSource>(); }

}  // namespace engine::font_detail
