#pragma once
// InHouseGraphic<G>: an engine graphic G with the in-house material rule, the base of TImage and
// TRawImage (and of any in-house graphic built on another engine graphic).
//
// - `ctrl` (its TGUIController) gets the creation step with `alphaTex` at Awake, and the enable,
//   disable, parent-change and destroy steps after the engine graphic's own; a change of the shared
//   material marks the material dirty.
// - Material: an explicit one wins; else the controller's shared material; else
//   TEffectUtils::DefaultGraphicMaterial().
// - Setting `alphaTex` re-keys the shared material (ChangeAlphaTex(new, current)), then stores it.
// Thread: main thread only.

#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "view/ui/in_house_material.h"
#include "view/ui/t_gui_controller.h"

namespace Vantor::View {

template <class G>
class InHouseGraphic : public G {
 public:
  TGUIController ctrl{this};

  InHouseGraphic() {
    ctrl.UpdateMatEvent = [this] { this->SetMaterialDirty(); };
  }

  engine::Texture2D* GetAlphaTex() const { return alphaTex_.Get(); }
  void SetAlphaTex(engine::Texture2D* value) {
    ctrl.ChangeAlphaTex(value, alphaTex_.Get());
    alphaTex_ = engine::Ref<engine::Texture2D>(value);
  }

  engine::Material* GetMaterial() const override { return InHouseMaterial(this->ExplicitMaterial(), ctrl); }

 protected:
  void Awake() override {
    G::Awake();
    ctrl.OnCreate(alphaTex_.Get());
  }
  void OnEnable() override {
    G::OnEnable();
    ctrl.OnEnable();
  }
  void OnDisable() override {
    G::OnDisable();
    ctrl.OnDisable();
  }
  void OnDestroy() override {
    G::OnDestroy();
    ctrl.OnDestroy();
  }
  void OnTransformParentChanged() override {
    G::OnTransformParentChanged();
    ctrl.OnParentChanged();
  }

 private:
  engine::Ref<engine::Texture2D> alphaTex_;
};

}  // namespace Vantor::View
