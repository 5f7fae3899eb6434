// engine::CanvasGroup: group alpha, and the marks that tell the draw record to read it again.

#include "engine/ui/canvas_group.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/math/mathf.h"
#include "core/exported_classes.h"
#include "ui/ui_system.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
  alpha = Mathf::Clamp01(alpha);
  if (alpha == alpha_) return;
  alpha_ = alpha;
  Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (value == ignoreParentGroups_) return;
  ignoreParentGroups_ = value;
  Changed();
}

void CanvasGroup::Changed() {
  if (GetSceneObject() && IsActiveAndEnabled()) UiSystem::Of(*this).GroupsChanged();
}

void CanvasGroup::OnEnable() { UiSystem::Of(*this).GroupsChanged(); }
void CanvasGroup::OnDisable() { UiSystem::Of(*this).GroupsChanged(); }

float CanvasGroup::AlphaAt(const Transform& t) {
  // One group per object; the walk allocates nothing, as the draw record runs it for every changed item.
  float alpha = 1.0f;
  for (const Transform* at = &t; at; at = at->GetParent()) {
    const CanvasGroup* group = at->GetSceneObject()->GetComponent<CanvasGroup>();
    if (!group || !group->IsActiveAndEnabled()) continue;
    alpha *= group->alpha_;
    if (group->ignoreParentGroups_) break;
  }
  return alpha;
}

void RegisterCanvasGroup() {
  using G = CanvasGroup;
  ClassBuilder<G>("CanvasGroup")
      .Base<Component>()
      .Property("alpha", &G::GetAlpha, &G::SetAlpha)
      .Property("interactable", &G::GetInteractable, &G::SetInteractable)
      .Property("blocksRaycasts", &G::GetBlocksRaycasts, &G::SetBlocksRaycasts)
      .Property("ignoreParentGroups", &G::GetIgnoreParentGroups, &G::SetIgnoreParentGroups);
}

}  // namespace engine
