// TrueType glyphs through FreeType: hinted outlines rendered to 8-bit coverage, bold and italic
// synthesised from the regular outline.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <utility>

#include "engine/content/content_error.h"
#include "glyph_source.h"

namespace engine::font_detail {
namespace {

// 26.6 fixed point to whole pixels, halves up.
int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// Every face of the process shares one library; fonts live on the main thread only.
FT_Library MainLibrary() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) throw ContentError("FreeType", "cannot start the library");
    return made;
  }();
  return library;
}

// Opens a face over `ttf` (which must outlive it) and checks that it can be scaled.
FT_Face OpenFace(FT_Library library, std::span<const std::uint8_t> ttf, const std::string& source) {
  FT_Face face = nullptr;
  const FT_Error error = FT_New_Memory_Face(library, ttf.data(), static_cast<FT_Long>(ttf.size()), 0, &face);
  if (error != 0) throw ContentError(source, "not a font FreeType can read (error " + std::to_string(error) + ")");
  if (!FT_IS_SCALABLE(face) || face->num_glyphs <= 0) {
    FT_Done_Face(face);
    throw ContentError(source, "not a scalable font");
  }
  return face;
}

class FreeTypeFace final : public GlyphSource {
 public:
  FreeTypeFace(std::vector<std::uint8_t> ttf, const std::string& source)
      : ttf_(std::move(ttf)), face_(OpenFace(MainLibrary(), ttf_, source)) {}
  ~FreeTypeFace() override { FT_Done_Face(face_); }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  std::string FamilyName() const override { return face_->family_name ? face_->family_name : ""; }

  FontMetrics Metrics(int size) override {
    UseSize(size);
    const FT_Size_Metrics& m = face_->size->metrics;
    return {Pixels(m.ascender), -Pixels(m.descender), Pixels(m.height)};
  }

  bool HasCharacter(char32_t ch) const override { return FT_Get_Char_Index(face_, ch) != 0; }

  GlyphImage Render(char32_t ch, int size, FontStyle style) override {
    UseSize(size);
    // Index 0 is the face's missing-glyph box.
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, ch), FT_LOAD_DEFAULT) != 0 &&
        FT_Load_Glyph(face_, 0, FT_LOAD_DEFAULT) != 0) {
      return {};
    }
    FT_GlyphSlot slot = face_->glyph;
    const int bits = static_cast<int>(style);
    if (bits & static_cast<int>(FontStyle::Bold)) FT_GlyphSlot_Embolden(slot);
    if (bits & static_cast<int>(FontStyle::Italic)) FT_GlyphSlot_Oblique(slot);
    GlyphImage image;
    image.advance = Pixels(slot->advance.x);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return image;
    const FT_Bitmap& bitmap = slot->bitmap;
    image.left = slot->bitmap_left;
    image.top = slot->bitmap_top;
    image.width = static_cast<int>(bitmap.width);
    image.rows = static_cast<int>(bitmap.rows);
    image.pitch = bitmap.pitch;
    image.coverage = bitmap.buffer;
    // An upward bitmap starts with its bottom row; Place walks down from the top row.
    if (bitmap.pitch < 0 && image.rows > 0) image.coverage += std::ptrdiff_t(image.rows - 1) * -bitmap.pitch;
    return image;
  }

 private:
  void UseSize(int size) {
    if (size == size_) return;
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
    size_ = size;
  }

  std::vector<std::uint8_t> ttf_;  // FreeType reads the file from here for as long as the face lives
  FT_Face face_;
  int size_ = 0;
};

}  // namespace

std::unique_ptr<GlyphSource> OpenFreeTypeFace(std::vector<std::uint8_t> ttf, const std::string& source) {
  return std::make_unique<FreeTypeFace>(std::move(ttf), source);
}

void CheckFreeTypeFace(std::span<const std::uint8_t> ttf, const std::string& source) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw ContentError(source, "cannot start FreeType");
  try {
    FT_Done_Face(OpenFace(library, ttf, source));
  } catch (...) {
    FT_Done_FreeType(library);
    throw;
  }
  FT_Done_FreeType(library);
}

}  // namespace engine::font_detail
