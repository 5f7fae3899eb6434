#pragma once
// engine::TextGenerator: lays a UTF-8 string out with generation settings (text_settings.h) into
// glyph quads and line records, in pixels relative to the settings' pivot. It knows nothing of
// components: a text graphic owns one, feeds it its rectangle and canvas scale, divides the vertices
// by its pixels per unit and adds the rounding offset of TextAnchorPivot's point.
//
// Characters are the UTF-16 units of the text with its rich-text tags removed. Each character on a
// generated line gets 4 vertices (top-left, top-right, bottom-right, bottom-left), then 4 more close
// the list (an empty quad at the pen after the last generated character). Spaces, line breaks,
// controls and the second unit of a surrogate pair get an empty quad: four vertices at the pen on
// the baseline. Tags give no character.
//
// Layout (all in whole pixels from the alignment's anchor point, see TextAnchorPivot):
// - Size in pixels = round(size x scale), clamped to [1, kMaxFontPixelSize].
// - Lines break at "\n" and, with Wrap, before a character that would cross the box's right edge:
//   at the last space (the spaces hang at the end of the line and do not count in its width), else
//   before or after a wide character, else before that character (a line keeps at least one).
// - A line's height is round(largest line height of its sizes x lineSpacing); its baseline lies the
//   largest ascent below its top. An empty text and a text ending in "\n" end with an empty line.
// - With Truncate only the lines that fit the box's height in full are generated (maybe none).
// - Lines are placed from the anchor: left, centre (minus half the line's width, rounded down) or
//   right; the block of generated lines from the top, the middle (plus half its height, rounded
//   down) or the bottom.
// - Rich text (when on): <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (the platform's
//   colour names) and <size=N>, closed by </b>, </i>, </color>, </size>. A tag holds to its closing
//   tag or the end of the text. An unknown or malformed tag, or a closing tag with nothing open of
//   its kind, is ordinary text.
//
// Cached: Populate with the same text and settings (and no atlas change of the font since) does no
// work. The preferred sizes are cached apart and leave Populate's result alone.
//
// Thread: main thread only (fonts are).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color32.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/text_settings.h"

namespace engine {

struct TextVertex {
  Vector3 position;  // pixels from the pivot, z = 0
  Color32 color;
  Vector2 uv;        // in the font's atlas
};

struct UILineInfo {
  int startCharIdx = 0;  // the line's first character
  int height = 0;        // pixels
  float topY = 0.0f;     // the line's top edge, pixels from the pivot
};

namespace text_detail {
struct LayoutState;
}

class TextGenerator {
 public:
  TextGenerator();
  ~TextGenerator();
  TextGenerator(const TextGenerator&) = delete;
  TextGenerator& operator=(const TextGenerator&) = delete;

  // Lays `text` out. False, with an empty result, when the settings name no live font.
  bool Populate(std::string_view text, const TextGenerationSettings& settings);
  // The widest line with nothing wrapped, and the height of every line wrapped to the extents'
  // width (the settings' horizontal mode holds) with nothing truncated; pixels. 0 without a font.
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);
  // Forgets every cached result.
  void Invalidate();

  const std::vector<TextVertex>& Vertices() const { return vertices_; }
  const std::vector<UILineInfo>& Lines() const { return lines_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Characters of the tag-free text, and those on generated lines.
  int CharacterCount() const { return characterCount_; }
  int CharacterCountVisible() const { return characterCountVisible_; }
  // Layouts run so far (populations and measurements not answered from the cache).
  std::uint64_t LayoutCount() const { return layoutCount_; }

 private:
  struct CacheKey {
    std::string text;
    TextGenerationSettings settings;
    InstanceId fontId = 0;
    std::uint32_t atlasRevision = 0;
    bool valid = false;
    bool Matches(std::string_view text, const TextGenerationSettings& settings, std::uint32_t revision) const;
    void Set(std::string_view text, const TextGenerationSettings& settings, std::uint32_t revision);
  };
  float Measure(std::string_view text, const TextGenerationSettings& settings, CacheKey& key, float& cached,
                bool width);
  void Clear();

  std::unique_ptr<text_detail::LayoutState> state_;  // reused buffers
  std::vector<TextVertex> vertices_;
  std::vector<UILineInfo> lines_;
  int characterCount_ = 0;
  int characterCountVisible_ = 0;
  std::uint64_t layoutCount_ = 0;
  CacheKey populated_;
  CacheKey widthKey_;
  CacheKey heightKey_;
  float preferredWidth_ = 0.0f;
  float preferredHeight_ = 0.0f;
};

}  // namespace engine
