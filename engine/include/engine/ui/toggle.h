#pragma once
// engine::Toggle: a selectable switched on and off by clicks. Its `graphic` (the check mark) is enabled
// exactly while it is on. Setting isOn to a new value raises onValueChanged with it; SetIsOnWithoutNotify
// does not. Toggle groups are not built.
// Thread: main thread only.

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Toggle : public Selectable, public PointerClickHandler {
 public:

  bool GetIsOn() const { return isOn_; }
  void SetIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }
  Graphic* GetGraphic() const { return graphic_.Get(); }
  void SetGraphic(Graphic* graphic);
  const std::shared_ptr<UIEventBool>& GetOnValueChanged() const { return onValueChanged_; }
  // Null gives an empty event.
  void SetOnValueChanged(std::shared_ptr<UIEventBool> event);

  // Flips isOn when active and interactable.
  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  void Set(bool value, bool notify);
  void ShowGraphic();

  bool isOn_ = true;
  Ref<Graphic> graphic_;
  std::shared_ptr<UIEventBool> onValueChanged_ = std::make_shared<UIEventBool>();
};

// Registers Toggle (base Selectable).
void RegisterToggle();

}  // namespace engine
