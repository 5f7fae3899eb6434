#include "foundation/scripting/tgui_utils.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/assert.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "foundation/scripting/refer_game_objects.h"

namespace Vantor {

namespace {

void ClearButton(engine::Button& button) { button.GetOnClick()->RemoveAllListeners(); }
void ClearToggle(engine::Toggle& toggle) { toggle.GetOnValueChanged()->RemoveAllListeners(); }
void ClearSlider(engine::Slider& slider) { slider.GetOnValueChanged()->RemoveAllListeners(); }

// ORDER teardown slots (tgui_utils.h). Plain function pointers: a slot never outlives what it names.
std::array<TGUIUtils::Slot, TGUIUtils::kSlotCount>& Slots() {
  static std::array<TGUIUtils::Slot, TGUIUtils::kSlotCount> slots = [] {
    std::array<TGUIUtils::Slot, TGUIUtils::kSlotCount> s{};
    s[0] = &TGUIUtils::SlotFor<engine::Button, &ClearButton>;
    s[1] = &TGUIUtils::SlotFor<engine::Toggle, &ClearToggle>;
    s[2] = &TGUIUtils::SlotFor<engine::Slider, &ClearSlider>;
    s[12] = &TGUIUtils::SlotFor<ReferGameObjects, &TGUIUtils::Destroy_ReferGameObject>;
    return s;
  }();
  return slots;
}

}  // namespace

void TGUIUtils::SetSlot(int slot, Slot teardown) {
  VANTOR_ASSERT(slot >= 1 && slot <= kSlotCount, "TGUIUtils::SetSlot takes a slot number from 1 to 15");
  Slots()[static_cast<std::size_t>(slot - 1)] = teardown;
}

void TGUIUtils::Destroy_Object(engine::Object* object) {
  if (!object || !object->IsAlive()) return;
  for (Slot slot : Slots())
    if (slot && slot(*object)) return;
}

void TGUIUtils::Destroy_ReferGameObject(ReferGameObjects& refer) {
  if (refer.isDestroyed) return;
  // Marked before the walk, and the list taken out first: an entry that lists the holder itself (or a
  // holder whose teardown reaches back here) must not walk it again.
  refer.isDestroyed = true;
  std::vector<engine::Ref<engine::Object>> monos = std::move(refer.monos);
  refer.monos.clear();
  refer.refers.clear();
  for (const auto& entry : monos) Destroy_Object(entry.Get());
}

}  // namespace Vantor
