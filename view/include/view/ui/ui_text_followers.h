#pragma once
// Elements that follow a text's width, keep their size while a camera zooms, or lay out an arrow:
// - UITextFollow: every frame, sits right of the text's end: local position = the text's + (its
//   preferred width, truncated, 0, 0) + `Offset`. Content-only.
// - UITextScaleFollow: every frame, stretches `RectTrans` (of design width `InitWidth`; 0 does
//   nothing) to the text's preferred width and places it at the text's local position + `Offset`.
//   Content-only.
// - UIToOrthSizeInOrth: after the frame's work, scale from `ScaleRange` by where the orthographic size
//   of `MainCamera` (default: the main camera) lies in `CameraSizeRange`. Content-only.
// - UIToOrthSizeInPerspective: after the frame's work, scale = max(1, distance along `UICamera`'s view
//   to the plane at this object's height + `Offset`, / `DefaultScaleDistance`); a view that never
//   meets the plane leaves the scale as it is. Scripts see it as a type.
// - HeroRoadArrowTool: `UpdateContent` lays out the three pieces of an arrow (shaft, bend, head) from
//   its own width and height by `type`; missing pieces are skipped.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Vantor::View {

class UITextFollow final : public engine::Component {
 public:
  engine::Ref<engine::Text> Text;
  engine::Vector3 Offset{0.0f, 0.0f, 0.0f};

 protected:
  void Update() override;

 private:
  int preferredWidth_ = 0;
  engine::Vector3 derivedOffset_{0.0f, 0.0f, 0.0f};
};

class UITextScaleFollow final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> RectTrans;
  engine::Ref<engine::Text> Text;
  int InitWidth = 63;
  engine::Vector3 Offset{0.0f, 0.0f, 0.0f};

 protected:
  void Update() override;

 private:
  int preferredWidth_ = -1;
  engine::Vector3 scale_{1.0f, 1.0f, 1.0f};
};

class UIToOrthSizeInOrth final : public engine::Component {
 public:
  engine::Vector2 CameraSizeRange{0.0f, 0.0f};
  engine::Vector2 ScaleRange{0.0f, 0.0f};
  float CurrentScale = 0.0f;
  engine::Ref<engine::Camera> MainCamera;

 protected:
  void LateUpdate() override;
};

class UIToOrthSizeInPerspective final : public engine::Component {
 public:
  engine::Ref<engine::Camera> UICamera;
  float DefaultScaleDistance = 1.0f;
  float Offset = -1.0f;

 protected:
  void LateUpdate() override;
};

class HeroRoadArrowTool final : public engine::Component {
 public:
  int type = 1;
  float pixGap = 4.0f;
  float pixGap2 = 0.0f;
  float pixGap3 = 0.0f;
  std::vector<engine::Ref<engine::RectTransform>> rts;

  void UpdateContent();
};

}  // namespace Vantor::View
