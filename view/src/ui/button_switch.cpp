/*
 * Shows the normal state on Awake, then passes the button's interactableChanged events to
 * InteractableChanged until OnDestroy removes the listener.
 */
#include "view/ui/button_switch.h"

#include "engine/core/scene_object.h"

void ButtonSwitch::Awake() {
  btn = engine::Ref<TButton>(GetSceneObject()->GetComponent<TButton>());
  Show(State::Normal);
  if (TButton* b = btn.Get()) {
    // The listener holds a Ref instead of a raw this, so it can test whether the switch still
    // exists.
    engine::Ref<ButtonSwitch> self(this);
    listener_ = b->interactableChanged->AddListener([self](bool value) {
      if (ButtonSwitch* s = self.Get()) s->InteractableChanged(value);
    });
  }
}

void ButtonSwitch::OnDestroy() {
  if (TButton* b = btn.Get()) b->interactableChanged->RemoveListener(listener_);
}
