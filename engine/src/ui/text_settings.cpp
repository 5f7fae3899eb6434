/*
 * Defines when two sets of text settings count as equal, maps an alignment to a point in the unit
 * square, and registers the settings and their enums with the type system. The generator's cache
 * keys depend on the equality, and both the layout and the text component use the alignment point,
 * so they agree on where the text is attached.
 */
#include "engine/ui/text_settings.h"

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

// Floats are compared exactly and the font by identity. A field added to the struct but left out
// here would let the generator return an outdated layout.
bool TextGenerationSettings::operator==(const TextGenerationSettings& o) const {
  const auto same2 = [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; };
  return font.Get() == o.font.Get() && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
         color.a == o.color.a && fontSize == o.fontSize && lineSpacing == o.lineSpacing && richText == o.richText &&
         scaleFactor == o.scaleFactor && fontStyle == o.fontStyle && textAnchor == o.textAnchor &&
         horizontalOverflow == o.horizontalOverflow && verticalOverflow == o.verticalOverflow &&
         same2(generationExtents, o.generationExtents) && same2(pivot, o.pivot);
}

Vector2 TextAnchorPivot(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  if (index < 0 || index > 8) return {0.0f, 1.0f};
  // The index runs row by row from the top, three to a row, and y = 1 is the top edge. Index 5
  // gives column 2 and row 1, so (1, 0.5). Values outside 0 to 8 were already answered with the
  // upper left corner.
  return {0.5f * static_cast<float>(index % 3), 1.0f - 0.5f * static_cast<float>(index / 3)};
}

void RegisterTextGenerationSettings() {
  EnumBuilder<TextAnchor>("TextAnchor")
      .Value("UpperLeft", TextAnchor::UpperLeft)
      .Value("UpperCenter", TextAnchor::UpperCenter)
      .Value("UpperRight", TextAnchor::UpperRight)
      .Value("MiddleLeft", TextAnchor::MiddleLeft)
      .Value("MiddleCenter", TextAnchor::MiddleCenter)
      .Value("MiddleRight", TextAnchor::MiddleRight)
      .Value("LowerLeft", TextAnchor::LowerLeft)
      .Value("LowerCenter", TextAnchor::LowerCenter)
      .Value("LowerRight", TextAnchor::LowerRight);
  EnumBuilder<HorizontalWrapMode>("HorizontalWrapMode")
      .Value("Wrap", HorizontalWrapMode::Wrap)
      .Value("Overflow", HorizontalWrapMode::Overflow);
  EnumBuilder<VerticalWrapMode>("VerticalWrapMode")
      .Value("Truncate", VerticalWrapMode::Truncate)
      .Value("Overflow", VerticalWrapMode::Overflow);
  using S = TextGenerationSettings;
  // These are the same fields that operator== compares; a new setting belongs in both places.
  ClassBuilder<S>("TextGenerationSettings", ClassKind::Value)
      .Constructor<>()
      .Field("font", &S::font)
      .Field("color", &S::color)
      .Field("fontSize", &S::fontSize)
      .Field("lineSpacing", &S::lineSpacing)
      .Field("richText", &S::richText)
      .Field("scaleFactor", &S::scaleFactor)
      .Field("fontStyle", &S::fontStyle)
      .Field("textAnchor", &S::textAnchor)
      .Field("horizontalOverflow", &S::horizontalOverflow)
      .Field("verticalOverflow", &S::verticalOverflow)
      .Field("generationExtents", &S::generationExtents)
      .Field("pivot", &S::pivot);
}

}  // namespace engine
