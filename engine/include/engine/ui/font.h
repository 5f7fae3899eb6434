#pragma once
// Fonts: TrueType faces read through FreeType, and a test font of fixed metrics. The decoded form
// (FontData, any thread) and the font asset (Font, main thread). Payload in a bundle: the .ttf file,
// checked by opening it with FreeType when it is decoded.
//
// Contract
// - Glyphs are asked for by character (a code point), size in whole pixels and style. A request
//   loads the glyph (hinted; bold and italic are made from the face itself, as FreeType's synthetic
//   emboldening and slant) and draws its coverage into the font's atlas (font_atlas.h). Glyph info
//   answers only for requested glyphs, as on the platform; a character the face lacks is drawn as
//   the face's missing-glyph box.
// - Sizes are clamped to [1, kMaxFontPixelSize]. Metrics are whole pixels, y up from the baseline.
// - When the atlas grows or is cleared (it is full), every glyph's UVs change and AtlasRevision()
//   changes with them: vertices made before carry stale UVs and must be made again.
// - Thread: main thread only (every face shares one FreeType library).
//
// The test font (CreateTestFont) draws every character as a filled box, at pixel size s:
//   ascent round(0.8 s) (halves up), descent s - ascent, line height s;
//   narrow characters: advance round(s / 2), box [0, advance] x [-descent, ascent];
//   wide characters (East Asian wide and full-width: CJK, kana, hangul, full-width forms) and
//     U+3000: advance s,
//     box [0, s] x [-descent, ascent];
//   "_": advance round(s / 2), box [0, advance] x [-descent, -descent + max(1, round(s / 10))];
//   space, U+3000 and control characters draw nothing (an empty box); controls advance 0;
//   bold and italic are the same as normal; it has every character.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/asset.h"
#include "engine/math/vector2.h"
#include "engine/ui/font_atlas.h"

namespace engine {

namespace font_detail {
class GlyphSource;
}

inline constexpr int kMaxFontPixelSize = 400;
// Debian's fonts-dejavu-core.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Bit 0 bold, bit 1 italic.
enum class FontStyle : std::int32_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// One requested glyph, in pixels at its size: the box from the pen on the baseline, y up.
struct CharacterInfo {
  int index = 0;  // the character
  int size = 0;
  FontStyle style = FontStyle::Normal;
  int advance = 0;
  int minX = 0;
  int maxX = 0;
  int minY = 0;
  int maxY = 0;
  Vector2 uvBottomLeft;
  Vector2 uvTopRight;

  int glyphWidth() const { return maxX - minX; }
  int glyphHeight() const { return maxY - minY; }
  int bearing() const { return minX; }
  Vector2 uvTopLeft() const { return {uvBottomLeft.x, uvTopRight.y}; }
  Vector2 uvBottomRight() const { return {uvTopRight.x, uvBottomLeft.y}; }
};

// A face's vertical metrics at one pixel size.
struct FontMetrics {
  int ascent = 0;      // baseline to the top of the line
  int descent = 0;     // baseline to the bottom of the line (positive)
  int lineHeight = 0;  // baseline to baseline
};

// The reader's output: the TrueType file as it is.
struct FontData {
  std::vector<std::uint8_t> ttf;
};

class Font final : public Asset {
 public:
  // A TrueType face. Throws ContentError when FreeType cannot open the bytes as a scalable face.
  Font(std::string name, FontData data);
  ~Font() override;

  // A .ttf file, adopted by the AssetStore. Throws ContentError naming the file.
  static Font* Load(const std::filesystem::path& file);
  // DejaVu Sans from kDefaultFontPath, loaded on first use and again after it was destroyed; null
  // (with an error line) when the file is missing.
  static Font* Default();

  const std::string& FamilyName() const { return familyName_; }
  FontMetrics Metrics(int size) const;
  bool HasCharacter(char32_t ch) const;

  // Requests every character of the UTF-8 text at that size and style.
  void RequestCharactersInTexture(std::string_view characters, int size, FontStyle style = FontStyle::Normal);
  // The info of a requested glyph; nullopt when it was not requested.
  std::optional<CharacterInfo> GetCharacterInfo(char32_t ch, int size, FontStyle style = FontStyle::Normal) const;
  // Requests one glyph and answers its info (the text generator's path). The reference stays valid
  // as long as the font; its UVs until AtlasRevision() changes.
  const CharacterInfo& RequestGlyph(char32_t ch, int size, FontStyle style);

  const FontAtlas& Atlas() const { return atlas_; }
  std::uint32_t AtlasRevision() const { return atlas_.Revision(); }

 private:
  friend Font* CreateTestFont();
  Font(std::string name, std::unique_ptr<font_detail::GlyphSource> source);

  struct Glyph {
    CharacterInfo info;
    AtlasSlot slot;
    bool placed = false;
  };
  void Place(Glyph& glyph);
  void RefreshUvs();

  std::unique_ptr<font_detail::GlyphSource> source_;
  std::string familyName_;
  FontAtlas atlas_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::uint32_t uvRevision_ = 0;  // the atlas revision the cached UVs were made at
};

// A font of the fixed metrics above, adopted by the AssetStore (a new one per call).
Font* CreateTestFont();

}  // namespace engine
