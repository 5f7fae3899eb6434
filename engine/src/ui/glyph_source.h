#pragma once
// Where a font's glyphs come from: a FreeType face or the test font's fixed boxes. The font caches
// what a source answers; a source only measures and draws.
//
// Thread: main thread only, as the font that owns it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/ui/font.h"

namespace engine::font_detail {

// One drawn glyph. Coverage rows are top first, `pitch` bytes apart, valid until the next Render.
struct GlyphImage {
  int advance = 0;
  int left = 0;  // pen to the image's left edge
  int top = 0;   // baseline to the image's top edge (y up)
  int width = 0;
  int rows = 0;
  int pitch = 0;
  const std::uint8_t* coverage = nullptr;
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual std::string FamilyName() const = 0;
  virtual FontMetrics Metrics(int size) = 0;
  virtual bool HasCharacter(char32_t ch) const = 0;
  virtual GlyphImage Render(char32_t ch, int size, FontStyle style) = 0;
};

// A FreeType face over its own copy of the file. Throws ContentError (naming `source`) when the bytes
// are not a scalable face.
std::unique_ptr<GlyphSource> OpenFreeTypeFace(std::vector<std::uint8_t> ttf, const std::string& source);
// Opens the face with a library of its own and closes it again, so it may run on any thread (the
// content worker). Throws ContentError as above.
void CheckFreeTypeFace(std::span<const std::uint8_t> ttf, const std::string& source);

std::unique_ptr<GlyphSource> MakeTestGlyphSource();

}  // namespace engine::font_detail
