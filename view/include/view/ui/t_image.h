#pragma once
// TImage (a global script class): the engine's image with the in-house material rule (as TRawImage:
// `ctrl`, `alphaTex`, the material getter) and two mirrorings applied after the engine's mesh:
// `flipLR` (TEffectUtils::AddFlipLR) first, then `flipBT`; a flag change shows at the next rebuild.
// `spriteName` is kept for the scripts; nothing here reads it.
// Thread: main thread only.

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "view/ui/t_gui_controller.h"

namespace Vantor::View {

class TImage : public engine::Image {
 public:
  TImage();

  TGUIController ctrl;
  std::string spriteName;
  bool flipLR = false;
  bool flipBT = false;

  engine::Texture2D* GetAlphaTex() const { return _alphaTex.Get(); }
  void SetAlphaTex(engine::Texture2D* value);

  engine::Material* GetMaterial() const override;

 protected:
  void OnPopulateMesh(engine::UIMeshBuilder& vh) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  engine::Ref<engine::Texture2D> _alphaTex;
};

}  // namespace Vantor::View
