/*
 * Keeps a graphic's special material in step with its alpha texture, main texture and nearest mask
 * above it. Each change runs in one order: RemoveMaterail releases the material under the old
 * inputs, the input is replaced, and AddMaterial asks for a new one. A parent change met while the
 * object is inactive is put off until OnEnable.
 */
#include "view/ui/t_gui_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "view/ui/gui_material_data.h"
#include "view/ui/t_effect_utils.h"
#include "view/ui/t_pixel_mask.h"

namespace Vantor::View {

TGUIController::TGUIController(engine::Component* owner) : obj(owner) {}

TGUIController::~TGUIController() = default;

TPixelMask* TGUIController::GetMask() const { return static_cast<TPixelMask*>(mask_.Get()); }

engine::SceneObject* TGUIController::Owner() const { return obj ? obj->GetSceneObject() : nullptr; }

void TGUIController::SetMask(TPixelMask* value) { mask_ = engine::Ref<engine::Component>(value); }

void TGUIController::AddMaterial() {
  engine::SceneObject* owner = Owner();
  std::shared_ptr<GUIMaterialData> result = TEffectUtils::GetGraphicMaterial(owner, alphaTex.Get(), GetMask(), _mainTex.Get());
  // Listeners hear only of a different material, but the mask below is handed the result either
  // way.
  if (result != specialMaterial) {
    specialMaterial = result;
    if (UpdateMatEvent) UpdateMatEvent();
  }
  if (TPixelMask* m = GetMask()) m->HandleMat(result);
}

void TGUIController::RemoveMaterail() {
  engine::SceneObject* owner = Owner();
  TEffectUtils::ClearMaterial(owner, specialMaterial);
  if (TPixelMask* m = GetMask()) m->RemoveMat(specialMaterial);
  specialMaterial = nullptr;
}

void TGUIController::ChangeAlphaTex(engine::Texture2D* value, engine::Texture2D* oldValue) {
  // Null to null is let through, so OnCreate still gets a first material when there is no alpha
  // texture.
  if (value == oldValue && oldValue) return;
  RemoveMaterail();
  alphaTex = engine::Ref<engine::Texture2D>(value);
  AddMaterial();
}

void TGUIController::UpdateParent() {
  engine::SceneObject* owner = Owner();
  engine::Transform* parent = owner ? owner->GetTransform()->GetParent() : nullptr;
  if (!parent) return;
  lookedUpParent_ = engine::Ref<engine::Transform>(parent);
  TPixelMask* found = parent->GetSceneObject()->GetComponentInParent<TPixelMask>();
  if (found == GetMask()) return;
  // Must come before SetMask: RemoveMaterail reports to the current mask, which has to be the one
  // that received the material.
  RemoveMaterail();
  SetMask(found);
  AddMaterial();
}

void TGUIController::OnCreate(engine::Texture2D* ownerAlphaTex) {
  ChangeAlphaTex(ownerAlphaTex, nullptr);
  isNeedCheckOnEnable = true;
}

void TGUIController::OnEnable() {
  engine::SceneObject* owner = Owner();
  const engine::Transform* parent = owner ? owner->GetTransform()->GetParent() : nullptr;
  // The remembered parent also catches a move that raised no flag.
  if (isNeedCheckOnEnable || parent != lookedUpParent_.Get()) UpdateParent();
  isNeedCheckOnEnable = false;
}

void TGUIController::OnParentChanged() {
  if (Owner() && Owner()->ActiveInHierarchy())
    UpdateParent();
  else
    isNeedCheckOnEnable = true;
}

}  // namespace Vantor::View
