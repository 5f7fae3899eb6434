#pragma once
// Text style presets.
//
// - TTextStyle: a configured TText whose look ApplyStyle copies onto another text, in this order:
//   colorType, colour (through the colour setter), gradientTopColor, gradientBottomColor, isShadow,
//   shadowDistance, shadowColor, isOutLine, outLineDistance, outLineColor, font, font style, font
//   size. Everything else of the target stays. `isApplyColor` is kept for content; nothing reads it.
// - TTextStyleColor: a colour preset the scripts hold; its ApplyStyle copies colorType, color and
//   both gradient colours (nothing in the system calls it).
// - TTextStyleGroup: a marker with no behaviour.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "view/text/t_text.h"

namespace Vantor::View {

class TTextStyle : public TText {
 public:
  bool isApplyColor = false;

  virtual void ApplyStyle(TText* t);
};

class TTextStyleColor : public engine::Component {
 public:
  TTextColorType colorType = TTextColorType::Single;
  engine::Color color{1, 1, 1, 1};
  engine::Color gradientTopColor{1, 1, 1, 1};
  engine::Color gradientBottomColor{0, 0, 0, 1};

  void ApplyStyle(TText* t) const;
};

class TTextStyleGroup : public engine::Component {};

void RegisterTTextStyle();
void RegisterTTextStyleColor();
void RegisterTTextStyleGroup();

}  // namespace Vantor::View
