// engine::CanvasScaler: the scale factor of a root screen-space canvas from the screen size.

#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "core/exported_classes.h"
#include "ui/ui_system.h"

namespace engine {

// Derives a scale factor from the screen size and hands it, with the reference pixels per unit, to
// the root screen-space canvas on the same object. Each setter stores its value and runs Handle,
// which recomputes everything from the fields, so the setters can be called in any order. While
// the scaler is disabled, values are only stored; OnEnable applies them, and OnDisable puts fixed
// defaults back on the canvas.
void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
  mode_ = mode;
  Handle();
}

void CanvasScaler::SetScaleFactor(float factor) {
  scaleFactor_ = factor;
  Handle();
}

void CanvasScaler::SetReferenceResolution(const Vector2& resolution) {
  referenceResolution_ = resolution;
  Handle();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
  matchMode_ = mode;
  Handle();
}

// Clamping keeps the blended factor between the width and height ratios.
void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = Mathf::Clamp01(match);
  Handle();
}

void CanvasScaler::SetReferencePixelsPerUnit(float value) {
  referencePixelsPerUnit_ = value;
  Handle();
}

float CanvasScaler::ScaleFactorFor(const Vector2& screen) const {
  if (mode_ != ScaleMode::ScaleWithScreenSize) return scaleFactor_;
  // Written as a negated "greater than zero" test so that NaN fails as well. It guards both the
  // divisions and the logarithms below, for instance when the screen size is still zero.
  if (!(referenceResolution_.x > 0.0f && referenceResolution_.y > 0.0f && screen.x > 0.0f && screen.y > 0.0f))
    return 1.0f;
  const float ratioW = screen.x / referenceResolution_.x;
  const float ratioH = screen.y / referenceResolution_.y;
  // For an 800x600 reference on a 1600x900 screen the ratios are 2 and 1.5. Expand takes 1.5, so
  // the canvas is at least the reference size on both axes; Shrink takes 2, so it is at most that
  // size.
  switch (matchMode_) {
    case ScreenMatchMode::Expand: return std::min(ratioW, ratioH);
    case ScreenMatchMode::Shrink: return std::max(ratioW, ratioH);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // In log space, so that halfway between a screen twice as wide and one half as high is 1, not 1.25.
  const float logMean = Mathf::Lerp(std::log2(ratioW), std::log2(ratioH), match_);
  // The result is a weighted geometric mean: match 0 gives the width ratio and 1 the height ratio.
  // Ratios 2 and 1.5 at match 0.5 give about 1.73.
  return std::exp2(logMean);
}

Canvas* CanvasScaler::TargetCanvas() const {
  Canvas* canvas = GetSceneObject() ? GetSceneObject()->GetComponent<Canvas>() : nullptr;
  // Nested canvases take their factor from the root, and world-space ones have no screen to fit,
  // so neither is driven.
  if (!canvas || !canvas->IsRootCanvas() || canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace) return nullptr;
  return canvas;
}

void CanvasScaler::Handle() {
  if (!IsActiveAndEnabled()) return;
  Canvas* canvas = TargetCanvas();
  if (!canvas) return;
  const AppFacts& facts = GetSceneObject()->GetWorld().Facts();
  canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
  canvas->SetScaleFactor(ScaleFactorFor({static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)}));
  // An unchanged factor does not place the canvas by itself; the screen may have changed all the same.
  canvas->UpdatePlacement();
}

void CanvasScaler::OnEnable() {
  UiSystem::Of(*this).ScalerEnabled(*this);
  Handle();
}

void CanvasScaler::OnDisable() {
  UiSystem::Of(*this).ScalerDisabled(*this);
  // Writes fixed defaults, not the values from before the scaler was enabled; a factor set by hand
  // earlier is lost. A canvas that is no longer a root screen-space canvas keeps what it has.
  if (Canvas* canvas = TargetCanvas()) {
    canvas->SetScaleFactor(1.0f);
    canvas->SetReferencePixelsPerUnit(100.0f);
  }
}

void RegisterCanvasScaler() {
  using S = CanvasScaler;
  ClassBuilder<S>("CanvasScaler")
      .Base<Component>()
      .Property("uiScaleMode", &S::GetUiScaleMode, &S::SetUiScaleMode)
      .Property("scaleFactor", &S::GetScaleFactor, &S::SetScaleFactor)
      .Property("referenceResolution", &S::GetReferenceResolution, &S::SetReferenceResolution)
      .Property("screenMatchMode", &S::GetScreenMatchMode, &S::SetScreenMatchMode)
      .Property("matchWidthOrHeight", &S::GetMatchWidthOrHeight, &S::SetMatchWidthOrHeight)
      .Property("referencePixelsPerUnit", &S::GetReferencePixelsPerUnit, &S::SetReferencePixelsPerUnit)
      .Enum<S::ScaleMode>("ScaleMode", {{"ConstantPixelSize", S::ScaleMode::ConstantPixelSize},
                                        {"ScaleWithScreenSize", S::ScaleMode::ScaleWithScreenSize}})
      .Enum<S::ScreenMatchMode>("ScreenMatchMode", {{"MatchWidthOrHeight", S::ScreenMatchMode::MatchWidthOrHeight},
                                                    {"Expand", S::ScreenMatchMode::Expand},
                                                    {"Shrink", S::ScreenMatchMode::Shrink}});
}

}  // namespace engine
