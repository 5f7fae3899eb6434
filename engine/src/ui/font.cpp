/*
 * Loads fonts, measures and draws their glyphs through a GlyphSource, and keeps each result with
 * its place in the atlas. RequestGlyph is the way in: it finds or makes the cache entry for a
 * character, size and style, and Place renders it and stores its pixels when it has no place yet.
 * GetCharacterInfo only reads that cache, so characters have to be requested first. When the atlas
 * grows or is cleared its revision moves on, and the cached UVs are worked out again before Place
 * returns. Fonts made by Load and CreateTestFont are owned by the AssetStore, and callers get
 * plain pointers.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/content/asset_store.h"
#include "engine/content/content_error.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/type_builder.h"
#include "glyph_source.h"
#include "text_chars.h"
#include "core/exported_classes.h"

namespace engine {
namespace {

int ClampSize(int size) { return std::clamp(size, 1, kMaxFontPixelSize); }
// Scripts hand styles in as numbers: only the bold and italic bits mean anything.
FontStyle CleanStyle(FontStyle style) { return static_cast<FontStyle>(static_cast<int>(style) & 3); }

// Packs the character into bits 0 to 20, the size into bits 21 to 32 and the style from bit 33.
// Character 65 at size 16 with style 0 gives 65 + 16 * 2097152 = 33554497. A size of 4096 or more
// would run into the style bits, so callers pass clamped sizes and cleaned styles.
std::uint64_t GlyphKey(char32_t ch, int size, FontStyle style) {
  return std::uint64_t(ch & 0x1FFFFF) | std::uint64_t(size) << 21 | std::uint64_t(style) << 33;
}

// A character handed in by a script.
char32_t CodePoint(std::int64_t ch) {
  // Checked while still 64 bits wide: after the cast a negative or huge number could pass for a
  // valid character.
  if (ch < 0 || ch > 0x10FFFF) throw BindingError("character " + std::to_string(ch) + " is not a code point");
  return static_cast<char32_t>(ch);
}

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string(), "cannot open");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Font::Font(std::string name, FontData data)
    : Font(name, font_detail::OpenFreeTypeFace(std::move(data.ttf), name)) {}

// The family name is read through source_, since the parameter has been moved from by then;
// source_ must therefore stay declared ahead of familyName_.
Font::Font(std::string name, std::unique_ptr<font_detail::GlyphSource> source)
    : Asset(AssetType::Font, std::move(name)), source_(std::move(source)), familyName_(source_->FamilyName()) {}

Font::~Font() = default;

// The font takes the file name without its extension: Sans.ttf becomes Sans.
Font* Font::Load(const std::filesystem::path& file) {
  std::unique_ptr<Font> font;
  try {
    font = std::make_unique<Font>(file.stem().string(), FontData{ReadWholeFile(file)});
  } catch (const ContentError& e) {
    // Thrown again with the full path, because errors from opening the face name only the stem.
    throw ContentError(file.string(), e.Message());
  }
  return AssetStore::Instance().Adopt(std::move(font));
}

// Loaded on first use, and again if the store has since destroyed it. While loading fails each
// call tries again and returns null, but the error is logged once.
Font* Font::Default() {
  static Ref<Font> loaded;
  static bool reported = false;
  if (!loaded) {
    try {
      loaded = Load(kDefaultFontPath);
    } catch (const ContentError& e) {
      if (!reported) Log::Error(std::string("No default font: ") + e.what());
      reported = true;
    }
  }
  return loaded.Get();
}

FontMetrics Font::Metrics(int size) const { return source_->Metrics(ClampSize(size)); }

bool Font::HasCharacter(char32_t ch) const { return source_->HasCharacter(ch); }

void Font::RequestCharactersInTexture(std::string_view characters, int size, FontStyle style) {
  // DecodeUtf8 moves pos past the character it read; the loop has no step of its own.
  for (std::size_t pos = 0; pos < characters.size();) RequestGlyph(text_detail::DecodeUtf8(characters, pos), size, style);
}

std::optional<CharacterInfo> Font::GetCharacterInfo(char32_t ch, int size, FontStyle style) const {
  auto it = glyphs_.find(GlyphKey(ch, ClampSize(size), CleanStyle(style)));
  // An entry can outlast its pixels: after the atlas is cleared it stays in the map with placed
  // false, and answers nothing until requested again.
  if (it == glyphs_.end() || !it->second.placed) return std::nullopt;
  return it->second.info;
}

// The reference points into the cache, and a later request may rewrite its UVs when the atlas
// changes, so don't keep copies of them across requests without watching the atlas revision.
const CharacterInfo& Font::RequestGlyph(char32_t ch, int size, FontStyle style) {
  size = ClampSize(size);
  style = CleanStyle(style);
  auto [it, inserted] = glyphs_.try_emplace(GlyphKey(ch, size, style));
  Glyph& glyph = it->second;
  if (inserted) {
    // Place renders from these three fields, so they are filled in before it runs.
    glyph.info.index = static_cast<int>(ch);
    glyph.info.size = size;
    glyph.info.style = style;
  }
  if (!glyph.placed) Place(glyph);
  return glyph.info;
}

void Font::Place(Glyph& glyph) {
  CharacterInfo& info = glyph.info;
  // The coverage belongs to the source and lasts until its next Render, so both attempts to place
  // it must come before another glyph is drawn.
  const font_detail::GlyphImage image = source_->Render(static_cast<char32_t>(info.index), info.size, info.style);
  info.advance = image.advance;
  info.minX = image.left;
  info.maxX = image.left + image.width;
  info.maxY = image.top;
  // Y runs up from the baseline: top 10 with 12 rows gives minY -2, two pixels below it.
  info.minY = image.top - image.rows;
  std::optional<AtlasSlot> slot = atlas_.Place(image.width, image.rows, image.coverage, image.pitch);
  if (!slot) {
    // Full at its largest: start again with the glyphs asked for from now on.
    atlas_.Clear();
    // Clearing frees every slot for reuse, so the other glyphs must lose their mark or they would
    // show whatever is drawn there next.
    for (auto& [key, other] : glyphs_) {
      other.placed = false;
      other.info.uvBottomLeft = other.info.uvTopRight = Vector2::zero;
    }
    slot = atlas_.Place(image.width, image.rows, image.coverage, image.pitch);
  }
  glyph.placed = true;  // a glyph larger than the whole atlas is drawn without coverage
  glyph.slot = slot.value_or(AtlasSlot{});
  // Growing or clearing changes the atlas revision, which makes the UVs of all placed glyphs
  // stale, not just this one's.
  if (atlas_.Revision() != uvRevision_) RefreshUvs();
  atlas_.UvRect(glyph.slot, info.uvBottomLeft, info.uvTopRight);
}

void Font::RefreshUvs() {
  for (auto& [key, glyph] : glyphs_) {
    if (glyph.placed) atlas_.UvRect(glyph.slot, glyph.info.uvBottomLeft, glyph.info.uvTopRight);
  }
  uvRevision_ = atlas_.Revision();
}

Font* CreateTestFont() {
  return AssetStore::Instance().Adopt(std::unique_ptr<Font>(new Font("TestFont", font_detail::MakeTestGlyphSource())));
}

void RegisterFont() {
  EnumBuilder<FontStyle>("FontStyle")
      .Value("Normal", FontStyle::Normal)
      .Value("Bold", FontStyle::Bold)
      .Value("Italic", FontStyle::Italic)
      .Value("BoldAndItalic", FontStyle::BoldAndItalic);
  ClassBuilder<CharacterInfo>("CharacterInfo", ClassKind::Value)
      .Constructor<>()
      .Field("index", &CharacterInfo::index)
      .Field("size", &CharacterInfo::size)
      .Field("style", &CharacterInfo::style)
      .Field("advance", &CharacterInfo::advance)
      .Field("minX", &CharacterInfo::minX)
      .Field("maxX", &CharacterInfo::maxX)
      .Field("minY", &CharacterInfo::minY)
      .Field("maxY", &CharacterInfo::maxY)
      .Field("uvBottomLeft", &CharacterInfo::uvBottomLeft)
      .Field("uvTopRight", &CharacterInfo::uvTopRight)
      .Property("glyphWidth", &CharacterInfo::glyphWidth)
      .Property("glyphHeight", &CharacterInfo::glyphHeight)
      .Property("bearing", &CharacterInfo::bearing)
      .Property("uvTopLeft", &CharacterInfo::uvTopLeft)
      .Property("uvBottomRight", &CharacterInfo::uvBottomRight);
  // A style left out by a script means Normal.
  const auto styleOr = [](std::optional<FontStyle> style) { return style.value_or(FontStyle::Normal); };
  ClassBuilder<Font>("Font")
      .Base<Object>()
      .Property("familyName", [](const Font& f) { return f.FamilyName(); })
      .Property("atlasRevision", [](const Font& f) { return static_cast<std::int64_t>(f.AtlasRevision()); })
      .Method("HasCharacter", [](const Font& f, std::int64_t ch) { return f.HasCharacter(CodePoint(ch)); })
      .Method("RequestCharactersInTexture",
              [styleOr](Font& f, std::string characters, int size, std::optional<FontStyle> style) {
                f.RequestCharactersInTexture(characters, size, styleOr(style));
              })
      .Method("GetCharacterInfo",
              [styleOr](const Font& f, std::int64_t ch, int size, std::optional<FontStyle> style) {
                return f.GetCharacterInfo(CodePoint(ch), size, styleOr(style));
              })
      .Method("GetLineHeight", [](const Font& f, int size) { return f.Metrics(size).lineHeight; })
      .Static("GetDefault", &Font::Default);
}

}  // namespace engine
