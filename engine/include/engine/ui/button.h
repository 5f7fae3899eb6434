#pragma once
// engine::Button: a selectable that raises onClick when clicked while active and interactable.
// OnPointerClick is the hook a subclass replaces to click at another moment (on release, after a hold).
// Thread: main thread only.

#include <memory>

#include "engine/core/type_registry.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:

  const std::shared_ptr<UIEvent<>>& GetOnClick() const { return onClick_; }
  // Null gives an empty event.
  void SetOnClick(std::shared_ptr<UIEvent<>> event);

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  // Raises onClick when the button is active and interactable.
  void Press();

 private:
  std::shared_ptr<UIEvent<>> onClick_ = std::make_shared<UIEvent<>>();
};

// Registers Button (base Selectable). Needs Selectable and the UI events registered first.
void RegisterButton();

}  // namespace engine
