#include "view/ui/t_raw_image.h"

#include "engine/core/type_builder.h"
#include "view/ui/in_house_material.h"

namespace Vantor::View {

TRawImage::TRawImage() : ctrl(this) {
  ctrl.UpdateMatEvent = [this] { SetMaterialDirty(); };
}

void TRawImage::SetAlphaTex(engine::Texture2D* value) {
  ctrl.ChangeAlphaTex(value, _alphaTex.Get());
  _alphaTex = engine::Ref<engine::Texture2D>(value);
}

engine::Material* TRawImage::GetMaterial() const { return InHouseMaterial(ExplicitMaterial(), ctrl); }

void TRawImage::Awake() {
  RawImage::Awake();
  ctrl.OnCreate(_alphaTex.Get());
}

void TRawImage::OnEnable() {
  RawImage::OnEnable();
  ctrl.OnEnable();
}

void TRawImage::OnDisable() {
  RawImage::OnDisable();
  ctrl.OnDisable();
}

void TRawImage::OnDestroy() {
  RawImage::OnDestroy();
  ctrl.OnDestroy();
}

void TRawImage::OnTransformParentChanged() {
  RawImage::OnTransformParentChanged();
  ctrl.OnParentChanged();
}

void RegisterTRawImage() {
  engine::ClassBuilder<TRawImage>("TRawImage")
      .Base<engine::RawImage>()
      .Property("alphaTex", &TRawImage::GetAlphaTex, &TRawImage::SetAlphaTex);
}

}  // namespace Vantor::View
