#pragma once
// Components that fit an element to the screen's shape. Content sets their fields; scripts do not see
// them. Screen sizes are the World's facts (pixels).
// - RatioScaler: scales by how much wider the screen is than the nearest CanvasScaler's reference
//   resolution: r = screen width / (reference width x screen height / reference height), scale =
//   r x (scaleMax - scaleMin) per axis; on creation, on a size change and on a parent change.
// - ScaleXAdjustWithRatio: every frame, scale x from xMin to xMax as the screen's height / width goes
//   from aspectMin to aspectMax (clamped at both ends).
// - GameRoomAspectAdjust: every frame its rectangle changed size, sizes `target` to that size cut to
//   an aspect (height / width) within [minAspect, maxAspect].
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace Vantor::View {

class RatioScaler final : public engine::Component {
 public:
  engine::Vector3 scaleMin{0.0f, 0.0f, 0.0f};
  engine::Vector3 scaleMax{1.0f, 1.0f, 1.0f};

 protected:
  void Awake() override { Fit(); }
  void OnRectTransformDimensionsChange() override { Fit(); }
  void OnTransformParentChanged() override { Fit(); }

 private:
  void Fit();

  engine::Ref<engine::CanvasScaler> scaler_;
  bool looked_ = false;
};

class ScaleXAdjustWithRatio final : public engine::Component {
 public:
  float xMin = 1.0f;
  float xMax = 1.0f;
  float aspectMin = 0.5f;
  float aspectMax = 0.5625f;

 protected:
  void Update() override;
};

class GameRoomAspectAdjust final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> target;
  float minAspect = 0.5f;
  float maxAspect = 0.75f;
  engine::Vector2 dstSize{1334.0f, 667.0f};  // kept for content; nothing reads it

 protected:
  void Update() override;

 private:
  engine::Vector2 lastSize_{-1.0f, -1.0f};
};

}  // namespace Vantor::View
