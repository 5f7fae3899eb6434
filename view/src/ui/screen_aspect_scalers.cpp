/*
 * Three components that adapt a transform to the shape of the screen or of a rect. RatioScaler
 * scales by the screen aspect relative to the canvas reference, ScaleXAdjustWithRatio maps the
 * screen aspect to an x scale, and GameRoomAspectAdjust sizes a target to its own rect cut to an
 * aspect range. They are independent of each other, and leave their output unchanged when there is
 * no usable size.
 */
#include "view/ui/screen_aspect_scalers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace Vantor::View {

namespace {

engine::Vector2 ScreenSize(const engine::Component& c) {
  const engine::AppFacts& facts = c.GetSceneObject()->GetWorld().Facts();
  return {static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)};
}

}  // namespace

void RatioScaler::Fit() {
  // The parent search is made once, even if it finds nothing; a scaler added above this object
  // later is not noticed.
  if (!looked_) {
    looked_ = true;
    scaler_ = engine::Ref<engine::CanvasScaler>(GetSceneObject()->GetComponentInParent<engine::CanvasScaler>());
  }
  const engine::CanvasScaler* scaler = scaler_.Get();
  if (!scaler) return;
  const engine::Vector2 screen = ScreenSize(*this);
  const engine::Vector2 reference = scaler->GetReferenceResolution();
  // Screen aspect over reference aspect: 2400 by 1080 against a reference of 1920 by 1080 gives
  // 2400 / 1920 = 1.25.
  const float r = screen.x / (reference.x * screen.y / reference.y);
  // A zero screen or reference size has no ratio: the scale stays.
  if (!std::isfinite(r)) return;
  GetTransform()->SetLocalScale(
      {r * (scaleMax.x - scaleMin.x), r * (scaleMax.y - scaleMin.y), r * (scaleMax.z - scaleMin.z)});
}

void ScaleXAdjustWithRatio::Update() {
  const engine::Vector2 screen = ScreenSize(*this);
  if (screen.x <= 0.0f) return;
  // Aspect here is height over width. The bounds are sorted because std::clamp needs the low one
  // first, and aspectMin may be set above aspectMax.
  const float a = std::clamp(screen.y / screen.x, std::min(aspectMin, aspectMax), std::max(aspectMin, aspectMax));
  const float range = aspectMax - aspectMin;
  // An empty range is a step at its one value rather than a division by zero.
  const float t = range != 0.0f ? std::clamp((a - aspectMin) / range, 0.0f, 1.0f) : (a >= aspectMax ? 1.0f : 0.0f);
  engine::Transform* own = GetTransform();
  engine::Vector3 scale = own->GetLocalScale();
  // With aspectMin 0.5 and aspectMax 0.75, a screen of 1600 by 1000 has aspect 0.625, so t is 0.5
  // and x lands halfway between xMin and xMax. The y and z scales are kept.
  scale.x = xMin + (xMax - xMin) * t;
  own->SetLocalScale(scale);
}

void GameRoomAspectAdjust::Update() {
  const engine::RectTransform* own = engine::RectTransform::Of(this);
  if (!own) return;
  const engine::Rect rect = own->GetRect();
  engine::Vector2 size{rect.width, rect.height};
  // Work is done only when the own rect changes size, so a new target or new limits take effect at
  // the next resize.
  if (size.x == lastSize_.x && size.y == lastSize_.y) return;
  lastSize_ = size;
  if (size.x <= 0.0f) return;  // no aspect to cut to
  // Too tall cuts the height, too wide cuts the width. With limits 0.5 and 0.6, a rect of 1000 by
  // 800 becomes 1000 by 600, and one of 1000 by 400 becomes 800 by 400.
  if (size.y / size.x > maxAspect) {
    size.y = size.x * maxAspect;
  } else if (size.y / size.x < minAspect && minAspect > 0.0f) {
    size.x = size.y / minAspect;
  }
  if (engine::RectTransform* t = target.Get()) t->SetSizeDelta(size);
}

void RegisterRatioScaler() {
  engine::ClassBuilder<RatioScaler>("RatioScaler")
      .Base<engine::Component>()
      .ContentField("scaleMin", &RatioScaler::scaleMin)
      .ContentField("scaleMax", &RatioScaler::scaleMax);
}

void RegisterScaleXAdjustWithRatio() {
  using T = ScaleXAdjustWithRatio;
  engine::ClassBuilder<T>("ScaleXAdjustWithRatio")
      .Base<engine::Component>()
      .ContentField("xMin", &T::xMin)
      .ContentField("xMax", &T::xMax)
      .ContentField("aspectMin", &T::aspectMin)
      .ContentField("aspectMax", &T::aspectMax);
}

void RegisterGameRoomAspectAdjust() {
  using T = GameRoomAspectAdjust;
  engine::ClassBuilder<T>("GameRoomAspectAdjust")
      .Base<engine::Component>()
      .ContentField("target", &T::target)
      .ContentField("minAspect", &T::minAspect)
      .ContentField("maxAspect", &T::maxAspect)
      .ContentField("dstSize", &T::dstSize);
}

}  // namespace Vantor::View
