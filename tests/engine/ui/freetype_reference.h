#pragma once
// FreeType's own answers for a font file, to hold the engine's fonts and layout against: the face
// opened directly, glyphs loaded with FT_Load_Char and rendered as FreeType renders them.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/font.h"

namespace text_test {

struct ReferenceGlyph {
  int advance = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;  // rows top first, `width` bytes each
};

class FreeTypeReference {
 public:
  explicit FreeTypeReference(const std::string& file = engine::kDefaultFontPath) {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Face(library_, file.c_str(), 0, &face_), 0) << file;
  }
  ~FreeTypeReference() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FreeTypeReference(const FreeTypeReference&) = delete;
  FreeTypeReference& operator=(const FreeTypeReference&) = delete;

  static int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

  engine::FontMetrics Metrics(int size) {
    FT_Set_Pixel_Sizes(face_, 0, size);
    const FT_Size_Metrics& m = face_->size->metrics;
    return {Pixels(m.ascender), -Pixels(m.descender), Pixels(m.height)};
  }

  ReferenceGlyph Glyph(char32_t ch, int size) {
    FT_Set_Pixel_Sizes(face_, 0, size);
    EXPECT_EQ(FT_Load_Char(face_, ch, FT_LOAD_RENDER), 0);
    const FT_GlyphSlot slot = face_->glyph;
    ReferenceGlyph g{Pixels(slot->advance.x), slot->bitmap_left, slot->bitmap_top,
                     static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows), {}};
    for (int row = 0; row < g.rows; ++row) {
      const std::uint8_t* line = slot->bitmap.buffer + row * slot->bitmap.pitch;
      g.coverage.insert(g.coverage.end(), line, line + g.width);
    }
    return g;
  }

  FT_Face Face() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace text_test
