#pragma once
// What a text generator lays a string out with (text_generator.h): font, size, style, colour,
// alignment, extents and pivot, overflow modes, line spacing, rich text and the scale factor.
//
// Units: fontSize, the <size> tag and generationExtents are in the caller's units; the generator
// multiplies them by scaleFactor (the canvas's pixels per unit) and answers in pixels.
// Out-of-range values are read safely: a scale factor that is not a positive finite number counts as
// 1, negative or non-finite extents as 0, a line spacing that is not finite as 1 (negative as 0).
//
// Thread: plain values; the font they name is main-thread only.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/font.h"

namespace engine {

enum class TextAnchor : std::int32_t {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

// Wrap: lines break to fit the extents' width. Overflow: only line breaks end a line.
enum class HorizontalWrapMode : std::int32_t { Wrap = 0, Overflow = 1 };
// Truncate: only lines that fit the extents' height in full are generated. Overflow: every line.
enum class VerticalWrapMode : std::int32_t { Truncate = 0, Overflow = 1 };

struct TextGenerationSettings {
  Ref<Font> font;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  int fontSize = 14;
  float lineSpacing = 1.0f;
  bool richText = true;
  float scaleFactor = 1.0f;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  Vector2 generationExtents;              // the box, in units
  Vector2 pivot{0.5f, 0.5f};              // vertex positions are relative to this point of the box

  // Exact: every field bit for bit, and the same font object (a generator's cache key).
  bool operator==(const TextGenerationSettings& other) const;
  bool operator!=(const TextGenerationSettings& other) const { return !(*this == other); }
};

// The point of the box that an alignment hangs its text from, as a fraction of the box: (0, 1) for
// UpperLeft, (0.5, 0.5) for MiddleCenter, (1, 0) for LowerRight. Vertices lie a whole number of
// pixels away from it, so moving it onto the pixel grid moves every glyph onto the grid.
Vector2 TextAnchorPivot(TextAnchor anchor);

}  // namespace engine
