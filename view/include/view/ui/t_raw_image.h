#pragma once
// TRawImage (a global script class): the engine's raw image with the in-house material rule. Its
// TGUIController (`ctrl`) gets the creation step with `alphaTex` at Awake and the enable, disable,
// parent-change and destroy steps after the engine's own; a change of the shared material marks the
// material dirty.
// Material: an explicit one wins; else the controller's shared material; else
// TEffectUtils::DefaultGraphicMaterial(). Setting `alphaTex` re-keys the shared material.
// Thread: main thread only.

#include "engine/core/ref.h"
#include "engine/ui/raw_image.h"
#include "view/ui/t_gui_controller.h"

namespace Vantor::View {

class TRawImage : public engine::RawImage {
 public:
  TRawImage();

  TGUIController ctrl;

  engine::Texture2D* GetAlphaTex() const { return _alphaTex.Get(); }
  void SetAlphaTex(engine::Texture2D* value);

  engine::Material* GetMaterial() const override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  engine::Ref<engine::Texture2D> _alphaTex;
};

}  // namespace Vantor::View
