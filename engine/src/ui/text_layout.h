#pragma once
// The text generator's passes over reused buffers: tags out and characters in (rich_text.cpp), then
// glyphs measured, lines broken and measured, lines placed into vertices (text_layout.cpp). The rules
// are described in engine/ui/text_generator.h.
//
// Thread: main thread only (they read fonts).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/color32.h"
#include "engine/ui/text_generator.h"

namespace engine::text_detail {

enum class CharKind : std::uint8_t { Glyph, Space, LineBreak, Control, LowSurrogate };

// One UTF-16 unit of the tag-free text.
struct TextChar {
  char32_t code = 0;  // the code point (for the second unit of a pair, the pair's)
  int size = 0;       // pixels
  FontStyle style = FontStyle::Normal;
  CharKind kind = CharKind::Glyph;
  Color32 color;
  const CharacterInfo* glyph = nullptr;  // glyphs and spaces, once measured
  int advance = 0;
};

struct LineSpan {
  int first = 0;
  int end = 0;    // one past its last character
  int width = 0;  // without the spaces hanging at a wrap
  int height = 0;
  int ascent = 0;
};

// The settings as the passes read them: in pixels, out-of-range values made safe.
struct LayoutInput {
  Font* font = nullptr;
  int size = 1;  // pixels
  FontStyle style = FontStyle::Normal;
  Color32 color;
  bool richText = true;
  float scale = 1.0f;
  float lineSpacing = 1.0f;
  bool wrap = true;
  bool truncate = true;
  float width = 0.0f;   // the box, pixels
  float height = 0.0f;
  Vector2 pivot;
  TextAnchor anchor = TextAnchor::UpperLeft;
};
LayoutInput ReadSettings(const TextGenerationSettings& settings);
// round(units x scale), clamped to [1, kMaxFontPixelSize].
int PixelSize(int units, float scale);

struct LayoutState {
  std::vector<TextChar> chars;
  std::vector<LineSpan> lines;
  std::vector<int> openSizes;  // the rich-text parser's stacks
  std::vector<Color32> openColors;
};

// Fills state.chars from the text (rich_text.cpp).
void ReadCharacters(std::string_view text, const LayoutInput& input, LayoutState& state);
// Requests every drawn glyph and breaks and measures state.lines.
void BreakLines(const LayoutInput& input, LayoutState& state);
// The number of lines that fit (all of them without truncation).
int FittingLines(const LayoutInput& input, const LayoutState& state);
// The first `count` lines into vertices and line records.
void PlaceLines(const LayoutInput& input, const LayoutState& state, int count, std::vector<TextVertex>& vertices,
                std::vector<UILineInfo>& lines);

}  // namespace engine::text_detail
