/*
 * Lets a plain renderer take part in masking by swapping its shared material. Awake keeps the
 * renderer's first material and gives its main texture to ctrl. When UpdateMatEvent is called,
 * SetMaterialDirty picks ctrl's special material if it has one, otherwise the kept one.
 */
#include "view/ui/t_renderer_mask_item.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "view/render/shader_name_id_cache.h"
#include "view/ui/gui_material_data.h"

namespace Vantor::View {

TRendererMaskItem::TRendererMaskItem() {
  ctrl.UpdateMatEvent = [this] { SetMaterialDirty(); };
}

void TRendererMaskItem::Awake() {
  render_ = engine::Ref<engine::Renderer>(GetSceneObject()->GetComponent<engine::Renderer>());
  if (!render_) return;
  ownMaterial_ = engine::Ref<engine::Material>(render_->GetSharedMaterial());
  if (ownMaterial_) ctrl._mainTex = engine::Ref<engine::Texture2D>(ownMaterial_->GetTexture(ShaderNameIDCache::_MainTex));
}

void TRendererMaskItem::SetMaterialDirty() {
  if (!render_) return;
  if (ctrl.specialMaterial && ctrl.specialMaterial->mat)
    render_->SetSharedMaterial(ctrl.specialMaterial->mat.Get());
  else
    render_->SetSharedMaterial(ownMaterial_.Get());
}

void TRendererMaskItem::OnDestroy() {
  // Read before ctrl.OnDestroy, which can change it. The kept material is put back only if a
  // special one was in use.
  const bool hadSpecial = ctrl.specialMaterial != nullptr;
  ctrl.OnDestroy();
  if (hadSpecial && render_) render_->SetSharedMaterial(ownMaterial_.Get());
}

void RegisterTRendererMaskItem() {
  engine::ClassBuilder<TRendererMaskItem>("TRendererMaskItem")
      .Base<engine::Component>()
      .Property("render", &TRendererMaskItem::GetRender)
      .Method("SetMaterialDirty", &TRendererMaskItem::SetMaterialDirty);
}

}  // namespace Vantor::View
