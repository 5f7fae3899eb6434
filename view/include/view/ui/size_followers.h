#pragma once
// Components that keep one element's size, place or activity in step with another's. All sizes are in
// UI units of the element's canvas; setting a width or a height keeps the element's anchors.
// - UISizeFollow: sizes its followers (and `target_follower`) to its own size plus paddings, when
//   made, when enabled and when its size changes. Content-only.
// - UISyncChildWidth (Assets.Morvane.Scripts.UILayout): every frame, its width = the child's width x
//   the child's scale x + offsetWidth, at least minWidth. Content-only.
// - SyncGameObject: carries `FollowGo` to its own world position every frame (switched on and off with
//   it), copies a text's preferred width to a layout element, and optionally sizes itself to
//   FollowGo's width. Scripts see every field, `SetFollowActive` and `UpdateWidth`.
// - TELayoutElem: the engine's layout element with its own rectangle cached when made.
// - OnTransformChangeEvent: runs `OnChanged` (set by scripts) when its size changes.
// - ActiveFollow: switches the objects of `follows` on and off with itself. Content-only.
// Every held object is a Ref: a destroyed one reads as null and is skipped.
// Thread: main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Vantor::View {

// Four paddings in UI units (the engine's rectangle offset).
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

class UISizeFollow final : public engine::Component {
 public:
  struct FollowItem {
    engine::Ref<engine::RectTransform> follower;
    RectOffset padding;
    bool followWidth = true;
    bool followHeight = true;
  };

  engine::Ref<engine::RectTransform> target_follower;
  RectOffset padding;
  std::vector<std::shared_ptr<FollowItem>> follows;

 protected:
  void Awake() override { Changed(); }
  void OnEnable() override { Changed(); }
  void OnRectTransformDimensionsChange() override { Changed(); }

 private:
  void Changed();

  bool changed_ = true;
};

class UISyncChildWidth final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> childNode;
  int offsetWidth = 0;
  int minWidth = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> own_;
};

class SyncGameObject final : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> FollowGo;
  engine::Ref<engine::Text> FollowText;
  engine::Ref<engine::LayoutElement> LayoutElement;
  bool IsSyncWidth = false;
  int OffsetWidth = 0;
  int MinWidth = 0;
  engine::Ref<engine::RectTransform> mMainNode;
  engine::Ref<engine::RectTransform> mFollowTrans;

  void SetFollowActive(bool isActive);
  void UpdateWidth();

 protected:
  void Awake() override { Begin(); }
  void OnEnable() override { Begin(); }
  void OnDisable() override;
  void Update() override { UpdateWidth(); }

 private:
  void Begin();
  void RememberRects();
};

class TELayoutElem final : public engine::LayoutElement {
 public:
  engine::Ref<engine::RectTransform> rectTransform;

 protected:
  void Awake() override;
};

class OnTransformChangeEvent final : public engine::Component {
 public:
  std::function<void()> OnChanged;

 protected:
  void OnRectTransformDimensionsChange() override;
};

class ActiveFollow final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> follows;

 protected:
  void OnEnable() override { SetAll(true); }
  void OnDisable() override { SetAll(false); }

 private:
  void SetAll(bool active);
};

}  // namespace Vantor::View

namespace Assets::Morvane::Scripts::UILayout {
using Vantor::View::UISyncChildWidth;
}
