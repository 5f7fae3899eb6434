/*
 * Turns a string and its settings into glyph vertices and line records, and measures preferred
 * sizes, doing the layout again only when an input has changed. Three cache keys guard the
 * results: one for the populated output, one for the width and one for the height. On a miss, the
 * settings are converted to pixels, characters are read, lines are broken, and then either placed
 * into vertices or summed up as a size. Both paths reuse the same scratch buffers, so these hold
 * whatever was laid out last, while the finished vertices and lines are stored apart from them.
 */
#include "engine/ui/text_generator.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "text_layout.h"
#include "core/exported_classes.h"

namespace engine {

using text_detail::LayoutInput;

namespace {

// The id is stored in the key beside the settings, whose own font comparison sees only what the
// reference returns at that moment. 0 stands for no font.
InstanceId FontId(const TextGenerationSettings& settings) {
  const Font* font = settings.font.Get();
  return font ? font->GetInstanceID() : 0;
}

}  // namespace

// Cheap tests come first and the text last, so a long string is compared only when everything else
// agrees.
bool TextGenerator::CacheKey::Matches(std::string_view t, const TextGenerationSettings& s, std::uint32_t revision) const {
  return valid && atlasRevision == revision && fontId == FontId(s) && settings == s && text == t;
}

void TextGenerator::CacheKey::Set(std::string_view t, const TextGenerationSettings& s, std::uint32_t revision) {
  text.assign(t);
  settings = s;
  fontId = FontId(s);
  atlasRevision = revision;
  valid = true;
}

TextGenerator::TextGenerator() : state_(std::make_unique<text_detail::LayoutState>()) {}
TextGenerator::~TextGenerator() = default;

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  Font* font = settings.font.Get();
  if (!font) {
    Clear();
    // Without this, setting the same font again would match the old key and report success over
    // the vertices just cleared.
    populated_.valid = false;
    return false;
  }
  if (populated_.Matches(text, settings, font->AtlasRevision())) return true;
  ++layoutCount_;
  const LayoutInput input = text_detail::ReadSettings(settings);
  // Requesting glyphs may grow or clear the atlas, which moves the UVs of glyphs already placed:
  // such a layout is made once more from glyphs that are all in place.
  for (int pass = 0; pass < 2; ++pass) {
    // The glyph requests happen inside BreakLines, so the revision has to be taken before it and
    // compared after placement. An unchanged revision means the UVs copied into the vertices still
    // hold, and the second pass is skipped.
    const std::uint32_t before = font->AtlasRevision();
    text_detail::ReadCharacters(text, input, *state_);
    text_detail::BreakLines(input, *state_);
    const int visibleLines = text_detail::FittingLines(input, *state_);
    text_detail::PlaceLines(input, *state_, visibleLines, vertices_, lines_);
    characterCount_ = static_cast<int>(state_->chars.size());
    // The end of the last line that fits: if lines end at 6 and 11 and only the first fits, 6
    // characters are visible.
    characterCountVisible_ = visibleLines > 0 ? state_->lines[visibleLines - 1].end : 0;
    if (font->AtlasRevision() == before) break;
  }
  // Stores the revision left by the last pass; the one from before the layout would make the next
  // identical call miss.
  populated_.Set(text, settings, font->AtlasRevision());
  return true;
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  return Measure(text, settings, widthKey_, preferredWidth_, true);
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  return Measure(text, settings, heightKey_, preferredHeight_, false);
}

// Width is the widest line with wrapping off, height the sum of the wrapped lines: widths 40 and
// 70 give 70, heights 20 and 20 give 40. The overflow modes are overridden before the key is
// compared, so settings differing only in an overridden mode share one cached answer. Vertices and
// line records are not touched, which keeps an earlier Populate valid.
float TextGenerator::Measure(std::string_view text, const TextGenerationSettings& settings, CacheKey& key,
                             float& cached, bool width) {
  if (!settings.font) return 0.0f;
  TextGenerationSettings measured = settings;
  measured.verticalOverflow = VerticalWrapMode::Overflow;
  if (width) measured.horizontalOverflow = HorizontalWrapMode::Overflow;
  // Sizes depend on metrics only, never on where glyphs sit in the atlas.
  if (key.Matches(text, measured, 0)) return cached;
  ++layoutCount_;
  const LayoutInput input = text_detail::ReadSettings(measured);
  text_detail::ReadCharacters(text, input, *state_);
  text_detail::BreakLines(input, *state_);
  float result = 0.0f;
  for (const text_detail::LineSpan& line : state_->lines) {
    result = width ? std::max(result, float(line.width)) : result + float(line.height);
  }
  key.Set(text, measured, 0);
  cached = result;
  return result;
}

void TextGenerator::Invalidate() {
  populated_.valid = widthKey_.valid = heightKey_.valid = false;
}

void TextGenerator::Clear() {
  vertices_.clear();
  lines_.clear();
  characterCount_ = characterCountVisible_ = 0;
}

void RegisterTextGenerator() {
  ClassBuilder<UILineInfo>("UILineInfo", ClassKind::Value)
      .Constructor<>()
      .Field("startCharIdx", &UILineInfo::startCharIdx)
      .Field("height", &UILineInfo::height)
      .Field("topY", &UILineInfo::topY);
  using G = TextGenerator;
  ClassBuilder<G>("TextGenerator")
      .Constructor([] { return std::make_shared<G>(); })
      .Method("Populate", [](G& g, std::string_view text, const TextGenerationSettings& s) { return g.Populate(text, s); })
      .Method("GetPreferredWidth",
              [](G& g, std::string_view text, const TextGenerationSettings& s) { return g.GetPreferredWidth(text, s); })
      .Method("GetPreferredHeight",
              [](G& g, std::string_view text, const TextGenerationSettings& s) { return g.GetPreferredHeight(text, s); })
      .Method("Invalidate", &G::Invalidate)
      .Property("vertexCount", &G::VertexCount)
      .Property("lineCount", &G::LineCount)
      .Property("characterCount", &G::CharacterCount)
      .Property("characterCountVisible", &G::CharacterCountVisible)
      .Property("lines", [](const G& g) { return g.Lines(); });
}

}  // namespace engine
