#include "view/ui/t_image.h"

#include "engine/core/type_builder.h"
#include "view/ui/in_house_material.h"
#include "view/ui/t_effect_utils.h"

namespace Vantor::View {

TImage::TImage() : ctrl(this) {
  ctrl.UpdateMatEvent = [this] { SetMaterialDirty(); };
}

void TImage::SetAlphaTex(engine::Texture2D* value) {
  ctrl.ChangeAlphaTex(value, _alphaTex.Get());
  _alphaTex = engine::Ref<engine::Texture2D>(value);
}

engine::Material* TImage::GetMaterial() const { return InHouseMaterial(ExplicitMaterial(), ctrl); }

void TImage::OnPopulateMesh(engine::UIMeshBuilder& vh) {
  Image::OnPopulateMesh(vh);
  if (flipLR) TEffectUtils::AddFlipLR(GetRectTransform(), vh);
  if (flipBT) TEffectUtils::AddFlipBT(GetRectTransform(), vh);
}

void TImage::Awake() {
  Image::Awake();
  ctrl.OnCreate(_alphaTex.Get());
}

void TImage::OnEnable() {
  Image::OnEnable();
  ctrl.OnEnable();
}

void TImage::OnDisable() {
  Image::OnDisable();
  ctrl.OnDisable();
}

void TImage::OnDestroy() {
  Image::OnDestroy();
  ctrl.OnDestroy();
}

void TImage::OnTransformParentChanged() {
  Image::OnTransformParentChanged();
  ctrl.OnParentChanged();
}

void RegisterTImage() {
  engine::ClassBuilder<TImage>("TImage")
      .Base<engine::Image>()
      .Field("spriteName", &TImage::spriteName)
      .Field("flipLR", &TImage::flipLR)
      .Field("flipBT", &TImage::flipBT)
      .Property("alphaTex", &TImage::GetAlphaTex, &TImage::SetAlphaTex);
}

}  // namespace Vantor::View
