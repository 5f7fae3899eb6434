// Glyphs measured, lines broken and placed: the layout rules of engine/ui/text_generator.h.
#include "text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "text_chars.h"

namespace engine::text_detail {
namespace {

// Float slack when a pixel width or height is compared with the box.
constexpr float kFit = 1e-3f;

float NonNegative(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }

// Glyph lookups of one layout: ASCII glyphs of the current size and style come from a table, so
// most characters skip the font's map.
class GlyphLookup {
 public:
  explicit GlyphLookup(Font& font) : font_(font) {}

  // The table serves one size and style at a time and is emptied when either changes; codes from
  // 128 up go to the font each time. It keeps pointers to what RequestGlyph returned, so those
  // entries must stay in place while further glyphs are requested.
  const CharacterInfo& Get(const TextChar& c) {
    if (c.code >= ascii_.size()) return font_.RequestGlyph(c.code, c.size, c.style);
    if (c.size != size_ || c.style != style_) {
      size_ = c.size;
      style_ = c.style;
      ascii_.fill(nullptr);
    }
    const CharacterInfo*& slot = ascii_[c.code];
    if (!slot) slot = &font_.RequestGlyph(c.code, c.size, c.style);
    return *slot;
  }

 private:
  Font& font_;
  int size_ = -1;
  FontStyle style_ = FontStyle::Normal;
  std::array<const CharacterInfo*, 128> ascii_{};
};

class MetricsLookup {
 public:
  explicit MetricsLookup(const Font& font) : font_(font) {}
  const FontMetrics& Get(int size) {
    if (size != size_) {
      metrics_ = font_.Metrics(size);
      size_ = size;
    }
    return metrics_;
  }

 private:
  const Font& font_;
  int size_ = -1;
  FontMetrics metrics_;
};

// Line breaks, controls and the second unit of a surrogate pair get no glyph and no advance, so a
// pair's width is counted once, on its first unit.
void MeasureGlyphs(Font& font, std::vector<TextChar>& chars) {
  GlyphLookup glyphs(font);
  for (TextChar& c : chars) {
    const bool drawn = c.kind == CharKind::Glyph || c.kind == CharKind::Space;
    c.glyph = drawn ? &glyphs.Get(c) : nullptr;
    c.advance = drawn ? c.glyph->advance : 0;
  }
}

// Greedy breaking: a line ends at "\n", or before the character that would cross the width, at the
// latest chance to break (after spaces, before or after a wide character), else before that
// character.
void SplitLines(const LayoutInput& input, const std::vector<TextChar>& chars, std::vector<LineSpan>& lines) {
  const int count = static_cast<int>(chars.size());
  int lineStart = 0;
  // The pen includes trailing spaces and ink does not. breakAt is the index where the next line
  // could start, -1 if there is none, and widthAtBreak is the ink width up to there.
  int pen = 0;
  int ink = 0;  // the pen after the line's last character that is not a space
  int breakAt = -1;
  int widthAtBreak = 0;
  const auto emit = [&](int end, int width) {
    lines.push_back({lineStart, end, width, 0, 0});
    lineStart = end;
  };
  for (int i = 0; i < count; ++i) {
    const TextChar& c = chars[i];
    if (c.kind == CharKind::LineBreak) {
      // The "\n" belongs to the line it ends. The width is the full pen, so spaces before an
      // explicit break count, unlike those hanging at a wrap.
      emit(i + 1, pen);
      pen = ink = 0;
      breakAt = -1;
      continue;
    }
    const bool wide = c.kind == CharKind::Glyph && IsWideCharacter(c.code);
    // Only a glyph can cause a wrap; spaces may run past the edge. Requiring i > lineStart leaves
    // at least one character on each line, so a box narrower than a glyph cannot stall the loop.
    if (input.wrap && c.kind == CharKind::Glyph && c.advance > 0 && i > lineStart &&
        float(pen + c.advance) > input.width + kFit) {
      // With 10-pixel characters and a width of 50, "ab cde fg" overflows at "e". The break after
      // the first space is at 3, so the line is [0, 3) with width 20, and "cd" is carried over
      // with pen 20. The next overflow, at "g", gives [3, 7) with width 30, and the rest is [7, 9)
      // with width 20.
      const int at = wide ? i : breakAt;
      if (at > lineStart) {
        emit(at, wide ? ink : widthAtBreak);
        pen = 0;
        // The carried characters contain no space, since each space moves breakAt past itself, so
        // ink can equal the pen.
        for (int k = lineStart; k < i; ++k) pen += chars[k].advance;
        ink = pen;
      }
      // Tested again because there may have been no break, or the carried part may still be too
      // wide. "abcdefg" in a 50-pixel box of 10-pixel glyphs is cut before "f".
      if (i > lineStart && float(pen + c.advance) > input.width + kFit) {  // a word longer than the line
        emit(i, ink);
        pen = ink = 0;
      }
      breakAt = -1;
    }
    pen += c.advance;
    if (c.kind == CharKind::Space) {
      breakAt = i + 1;
      widthAtBreak = ink;
    } else if (c.kind == CharKind::Glyph) {
      ink = pen;
      if (wide) breakAt = i + 1, widthAtBreak = ink;
    } else if (c.kind == CharKind::LowSurrogate && breakAt == i) {
      breakAt = i + 1;  // never between the two units of a pair
    }
  }
  // Runs even with no characters left, so an empty text has one line and a final "\n" is followed
  // by an empty one.
  emit(count, pen);
}

void MeasureLines(const LayoutInput& input, const std::vector<TextChar>& chars, std::vector<LineSpan>& lines) {
  MetricsLookup metrics(*input.font);
  for (LineSpan& line : lines) {
    int lineHeight = 0;
    int ascent = 0;
    for (int k = line.first; k < line.end; ++k) {
      // Rich text can mix sizes in a line; the tallest line height and ascent win, so larger
      // glyphs have room.
      const FontMetrics& m = metrics.Get(chars[k].size);
      lineHeight = std::max(lineHeight, m.lineHeight);
      ascent = std::max(ascent, m.ascent);
    }
    if (line.first == line.end) {  // the empty line of an empty text, or after a final "\n"
      // A line after a final "\n" takes the size of that "\n", the line of an empty text the base
      // size.
      const FontMetrics& m = metrics.Get(line.first > 0 ? chars[line.first - 1].size : input.size);
      lineHeight = m.lineHeight;
      ascent = m.ascent;
    }
    // Spacing changes the distance to the next line but not the ascent, so the first baseline of
    // top-aligned text stays put. Height 16 at spacing 1.2 gives 19.
    line.height = std::max(0, static_cast<int>(std::floor(lineHeight * input.lineSpacing + 0.5f)));
    line.ascent = ascent;
  }
}

// Four equal corners cover no area. They keep four vertices per character, so the quad of the k-th
// placed character starts at vertex 4k even after spaces and breaks.
void AddEmptyQuad(std::vector<TextVertex>& vertices, float x, float y, Color32 color) {
  const TextVertex v{{x, y, 0.0f}, color, Vector2::zero};
  vertices.insert(vertices.end(), {v, v, v, v});
}

void AddGlyphQuad(std::vector<TextVertex>& vertices, float penX, float baseline, const TextChar& c) {
  const CharacterInfo& g = *c.glyph;
  const float left = penX + float(g.minX);
  const float right = penX + float(g.maxX);
  const float top = baseline + float(g.maxY);
  const float bottom = baseline + float(g.minY);
  vertices.push_back({{left, top, 0.0f}, c.color, g.uvTopLeft()});
  vertices.push_back({{right, top, 0.0f}, c.color, g.uvTopRight});
  vertices.push_back({{right, bottom, 0.0f}, c.color, g.uvBottomRight()});
  vertices.push_back({{left, bottom, 0.0f}, c.color, g.uvBottomLeft});
}

bool HasInk(const TextChar& c) {
  return c.kind == CharKind::Glyph && c.glyph && c.glyph->glyphWidth() > 0 && c.glyph->glyphHeight() > 0;
}

}  // namespace

int PixelSize(int units, float scale) {
  // Rounded and clamped as a double before the cast, so a huge product cannot overflow int. 10
  // units at scale 1.25 give 12.5, hence 13; zero or negative sizes become 1.
  const double pixels = std::floor(double(units) * double(scale) + 0.5);
  return static_cast<int>(std::clamp(pixels, 1.0, double(kMaxFontPixelSize)));
}

LayoutInput ReadSettings(const TextGenerationSettings& settings) {
  LayoutInput in;
  in.font = settings.font.Get();
  in.scale = std::isfinite(settings.scaleFactor) && settings.scaleFactor > 0.0f ? settings.scaleFactor : 1.0f;
  in.size = PixelSize(settings.fontSize, in.scale);
  // Keeps the two lowest bits, so any incoming value becomes one from 0 to 3.
  in.style = static_cast<FontStyle>(static_cast<int>(settings.fontStyle) & 3);
  in.color = Color32(settings.color);
  in.richText = settings.richText;
  in.lineSpacing = std::isfinite(settings.lineSpacing) ? std::max(0.0f, settings.lineSpacing) : 1.0f;
  in.wrap = settings.horizontalOverflow != HorizontalWrapMode::Overflow;
  in.truncate = settings.verticalOverflow != VerticalWrapMode::Overflow;
  in.width = NonNegative(settings.generationExtents.x) * in.scale;
  in.height = NonNegative(settings.generationExtents.y) * in.scale;
  const auto finiteOr = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
  in.pivot = {finiteOr(settings.pivot.x, 0.5f), finiteOr(settings.pivot.y, 0.5f)};
  const int anchor = static_cast<int>(settings.textAnchor);
  in.anchor = anchor >= 0 && anchor <= 8 ? settings.textAnchor : TextAnchor::UpperLeft;
  return in;
}

// The order matters: splitting reads the advances that measuring glyphs stores, and line heights
// need the finished spans.
void BreakLines(const LayoutInput& input, LayoutState& state) {
  MeasureGlyphs(*input.font, state.chars);
  state.lines.clear();
  SplitLines(input, state.chars, state.lines);
  MeasureLines(input, state.chars, state.lines);
}

int FittingLines(const LayoutInput& input, const LayoutState& state) {
  const int all = static_cast<int>(state.lines.size());
  if (!input.truncate) return all;
  int used = 0;
  for (int i = 0; i < all; ++i) {
    // Lines of 20 in a box of 50 add up to 20, 40, 60, so two fit. A first line that is too tall
    // gives 0, and nothing but the closing quad is placed.
    used += state.lines[i].height;
    if (float(used) > input.height + kFit) return i;
  }
  return all;
}

void PlaceLines(const LayoutInput& input, const LayoutState& state, int count, std::vector<TextVertex>& vertices,
                std::vector<UILineInfo>& lines) {
  vertices.clear();
  lines.clear();
  const Vector2 anchor = TextAnchorPivot(input.anchor);
  // Positions are pixels relative to the pivot, with y upwards. In a box 200 wide with pivot 0.5,
  // left alignment starts at -100 and right alignment ends at 100.
  const float anchorX = (anchor.x - input.pivot.x) * input.width;
  const float anchorY = (anchor.y - input.pivot.y) * input.height;
  const int column = static_cast<int>(input.anchor) % 3;
  const int row = static_cast<int>(input.anchor) / 3;
  int blockHeight = 0;
  for (int i = 0; i < count; ++i) blockHeight += state.lines[i].height;
  // Top-aligned text starts at the anchor, bottom-aligned text a whole block above it,
  // middle-aligned text half a block above. The integer halving adds no half pixel: a block of 45
  // rises by 22.
  float lineTop = anchorY + float(row == 0 ? 0 : row == 1 ? blockHeight / 2 : blockHeight);
  float penX = anchorX;
  float baseline = anchorY;
  for (int i = 0; i < count; ++i) {
    const LineSpan& line = state.lines[i];
    penX = anchorX - float(column == 0 ? 0 : column == 1 ? line.width / 2 : line.width);
    baseline = lineTop - float(line.ascent);
    lines.push_back({line.first, line.height, lineTop});
    // Hanging spaces and the "\n" get quads too, although the line width used for alignment leaves
    // out the hanging spaces.
    for (int k = line.first; k < line.end; ++k) {
      const TextChar& c = state.chars[k];
      if (HasInk(c)) AddGlyphQuad(vertices, penX, baseline, c);
      else AddEmptyQuad(vertices, penX, baseline, c.color);
      penX += float(c.advance);
    }
    lineTop -= float(line.height);
  }
  // The closing quad sits at the pen after the last placed line, or at the anchor if no line was
  // placed, so the list is never empty.
  AddEmptyQuad(vertices, penX, baseline, input.color);
}

}  // namespace engine::text_detail
