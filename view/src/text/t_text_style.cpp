/*
 * Copies a preset's look onto a live TText: the full style covers colour, gradient, shadow,
 * outline and font, while TTextStyleColor covers the colour part alone. Both ApplyStyle methods
 * overwrite the target without looking at its old values, and both return quietly on a null
 * target. The Register functions publish the types, with the fields listed there, to the engine's
 * type registry.
 */
#include "view/text/t_text_style.h"

#include "engine/core/type_builder.h"

namespace Vantor::View {

void TTextStyle::ApplyStyle(TText* t) {
  if (!t) return;
  t->colorType = colorType;
  t->SetColor(GetColor());
  t->gradientTopColor = gradientTopColor;
  t->gradientBottomColor = gradientBottomColor;
  t->isShadow = isShadow;
  t->shadowDistance = shadowDistance;
  t->shadowColor = shadowColor;
  t->isOutLine = isOutLine;
  t->outLineDistance = outLineDistance;
  t->outLineColor = outLineColor;
  t->SetFont(GetFont());
  t->SetFontStyle(GetFontStyle());
  t->SetFontSize(GetFontSize());
}

// Writes the same four colour values as TTextStyle::ApplyStyle and nothing else, so the target
// keeps its font, shadow and outline.
void TTextStyleColor::ApplyStyle(TText* t) const {
  if (!t) return;
  t->colorType = colorType;
  t->SetColor(color);
  t->gradientTopColor = gradientTopColor;
  t->gradientBottomColor = gradientBottomColor;
}

// Not script-facing: registered so content and object templates can name them.
void RegisterTTextStyle() {
  engine::ClassBuilder<TTextStyle>("TTextStyle").Base<TText>().Field("isApplyColor", &TTextStyle::isApplyColor);
}

void RegisterTTextStyleColor() {
  engine::ClassBuilder<TTextStyleColor>("TTextStyleColor")
      .Base<engine::Component>()
      .Field("colorType", &TTextStyleColor::colorType)
      .Field("color", &TTextStyleColor::color)
      .Field("gradientTopColor", &TTextStyleColor::gradientTopColor)
      .Field("gradientBottomColor", &TTextStyleColor::gradientBottomColor);
}

void RegisterTTextStyleGroup() { engine::ClassBuilder<TTextStyleGroup>("TTextStyleGroup").Base<engine::Component>(); }

}  // namespace Vantor::View
