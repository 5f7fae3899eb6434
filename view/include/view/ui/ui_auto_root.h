#pragma once
// UIAutoRoot (a global component): the UI root, one layer object per UI kind (indexed by
// UIAutoPath::UIType), the page-frame root and the optional camera of the perspective layer. The last
// root created is `instance`; a destroyed root clears `instance` only when it is that root, so a
// replaced root going away later leaves its successor in place.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

class UIAutoRoot final : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> children;
  engine::Ref<engine::SceneObject> pageui_root;
  engine::Ref<engine::Camera> camera3d;

  static engine::Ref<UIAutoRoot>& instance();

  // Null for an index outside the layers.
  engine::SceneObject* GetLayerById(int i) const;
  void Update3DCameraEnable(bool bEnable);
  void ResetPageUI();

 protected:
  void Awake() override;
  void Start() override { ResetPageUI(); }
  void OnDestroy() override;
};
