#pragma once
// TRendererMaskItem (a global script class): puts the plain (non-UI) renderer on its object under the
// nearest TPixelMask, by the same controller as the in-house graphics. Its key's main texture is the
// renderer's shared material's "_MainTex" at Awake. It runs no creation step: the first acquisition is
// made at enable, and only when a mask is found, so a renderer under no mask keeps its own material.
//
// SetMaterialDirty (the controller's material-changed event) makes the shared mask material the
// renderer's shared material. When the special material goes (released at destroy, or a new key that
// has none), the renderer gets back the material it had at Awake rather than keep a material that the
// table may destroy.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "view/ui/t_gui_controller.h"

namespace Vantor::View {

class TRendererMaskItem final : public engine::Component {
 public:
  TRendererMaskItem();

  TGUIController ctrl{this};

  engine::Renderer* GetRender() const { return render_.Get(); }
  void SetMaterialDirty();

 protected:
  void Awake() override;
  void OnEnable() override { ctrl.OnEnable(); }
  void OnDisable() override { ctrl.OnDisable(); }
  void OnTransformParentChanged() override { ctrl.OnParentChanged(); }
  void OnDestroy() override;

 private:
  engine::Ref<engine::Renderer> render_;
  engine::Ref<engine::Material> ownMaterial_;  // the renderer's material before any mask material
};

}  // namespace Vantor::View
