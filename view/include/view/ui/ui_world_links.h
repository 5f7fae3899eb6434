#pragma once
// UI elements tied to other objects' placement:
// - UILineToObject: stretches `line` from this element (+ `offset`) to the screen point of `target` as
//   `lineCamera` (default: the scene camera at Start) sees it: width = the 3D distance x `scaleFactor`
//   (the canvas scaler's reference width / the screen width), turned towards the point. The length
//   counts the screen point's depth too, as scripts expect. A target inactive in the hierarchy
//   switches this object off.
// - UIParentObject: drags unrelated objects along with its position, scale and angle (each an offset
//   taken by the Keep*Follow calls), in frames in which its own transform changed; switches the items
//   marked `followActive` on and off with itself.
// - FollowGameObject: every frame, its world position = `target`'s + `offset`. Content-only.
// - UIJoint (an `order`, no behaviour) and UIParentJoint (`AddChild` reparents without keeping the
//   world position).
// Held objects are Refs: a destroyed one reads as null and is skipped.
// Thread: main thread only.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace Vantor::View {

class UILineToObject final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> line;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Camera> lineCamera;
  engine::Vector3 offset{0.0f, 0.0f, 0.0f};
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  float scaleFactor = 1.0f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

class UIParentObject final : public engine::Component {
 public:
  struct FollowItem {
    engine::Ref<engine::SceneObject> obj;
    engine::Vector3 posOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 scaleOffset{0.0f, 0.0f, 0.0f};
    engine::Vector3 angleOffset{0.0f, 0.0f, 0.0f};
    bool followPosition = false;
    bool followScale = false;
    bool followAngle = false;
    bool followActive = false;
  };

  std::vector<std::shared_ptr<FollowItem>> follows;
  bool needUpdate = false;  // kept for content; the changed mark of the transform decides

  // The item of that object (by instance id), made when there is none.
  std::shared_ptr<FollowItem> AddItem(engine::SceneObject* obj);
  void RemoveItem(engine::SceneObject* obj);
  void KeepPosFollow(engine::SceneObject* obj);
  void KeepScaleFollow(engine::SceneObject* obj);
  void KeepAngleFollow(engine::SceneObject* obj);

 protected:
  void OnEnable() override { SetActiveItems(true); }
  void OnDisable() override { SetActiveItems(false); }
  void Update() override;

 private:
  void SetActiveItems(bool active);
};

class FollowGameObject final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> target;
  engine::Vector3 offset{0.0f, 0.0f, 0.0f};

 protected:
  void Awake() override { own_ = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this)); }
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> own_;
};

class UIJoint final : public engine::Component {
 public:
  int order = 0;
};

class UIParentJoint final : public engine::Component {
 public:
  int index = 0;

  // `order` is not used.
  void AddChild(engine::Transform* trans, int order);
};

}  // namespace Vantor::View
