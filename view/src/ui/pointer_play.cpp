/*
 * Turns pointer events into a Play call: the handlers pass their kind to Fire, which plays in the
 * configured direction only when that kind equals trigger and the selectable allows it.
 */
#include "view/ui/pointer_play.h"

#include "engine/core/scene_object.h"

namespace Vantor::View {

// Without a selectable the component counts as interactable.
bool PointerPlay::CheckInteractable() const { return !selectable || selectable->IsInteractable(); }

void PointerPlay::OnPointerUp(engine::PointerEventData&) { Fire(Trigger::OnUp); }
void PointerPlay::OnPointerClick(engine::PointerEventData&) { Fire(Trigger::OnClick); }
void PointerPlay::OnPointerDown(engine::PointerEventData&) { Fire(Trigger::OnDown); }

void PointerPlay::Start() {
  if (!selectable) selectable = engine::Ref<engine::Selectable>(GetSceneObject()->GetComponentInChildren<engine::Selectable>());
}

void PointerPlay::Fire(Trigger kind) {
  if (kind == trigger && CheckInteractable()) Play(static_cast<int>(direction));
}

}  // namespace Vantor::View
