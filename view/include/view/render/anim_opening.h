#pragma once
// The opening animations of UI screens.
// - Vantor::View::PageAnimation: each time it is enabled the page fades in over 1 second
//   (AnimationTool::ShowObjectWithAlpha).
// - Vantor::View::PopupAnim: before its first frame it adds a canvas group, then a ScaleAnimation
//   (0.5 -> 1) and an AlphaAnimation (0 -> 1), both 0.3 s on the first curve of
//   CurveManager::instance(), auto-playing, and plays both: the pop-up grows and fades in, and does
//   again whenever it is enabled. Without a CurveManager holding a curve its start fails with a clear
//   error after the canvas group was added, before any tween is.
// Neither is exposed to scripts. Thread: main thread only.

#include "engine/core/component.h"

namespace Vantor::View {

class PageAnimation : public engine::Component {
 public:
  PageAnimation() = default;

 protected:
  void OnEnable() override;
};

class PopupAnim : public engine::Component {
 public:
  PopupAnim() = default;

 protected:
  void Start() override;
};

}  // namespace Vantor::View
