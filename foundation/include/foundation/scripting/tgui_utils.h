#pragma once
// TGUIUtils: the UI teardown run when a screen's objects are destroyed. Destroy_Object hands an object
// to the first of 15 slots (in slot order) whose class the object is or derives from; an empty slot is
// passed over, and an object no slot takes is left alone.
//
// The slots are the upward door of the teardown: the foundation fills 1-3 (the engine's button,
// toggle and slider lose their code listeners) and 13 (ReferGameObjects); the UI toolkit and text
// layers fill the others when their exports register (SetSlot). Not visible to scripts.
//
// ORDER teardown slots: 1 Button, 2 Toggle, 3 Slider, 4 ScrollRectTable, 5 TList, 6 ScaleScroll,
// 7 TUIList, 8 TileScrollTable, 9 AutoHideTable, 10 TScrollEvent, 11 TypewriterEffect, 12 NTextInput,
// 13 ReferGameObjects (with TListItem and TUIListItem), 14 TileScrollItem, 15 ScrollRectItem.
//
// Thread: main thread only. Slots hold plain functions, so nothing they name can dangle.

#include "engine/core/object.h"

namespace Vantor {

class ReferGameObjects;

class TGUIUtils {
 public:
  TGUIUtils() = delete;

  static constexpr int kSlotCount = 15;
  // Runs the teardown and returns true when the object is of the slot's class; false otherwise.
  using Slot = bool (*)(engine::Object& object);

  // Fills slot 1..kSlotCount (asserted); a later call replaces the slot.
  static void SetSlot(int slot, Slot teardown);
  // A slot function for class T whose teardown is Fn.
  template <class T, void (*Fn)(T&)>
  static bool SlotFor(engine::Object& object) {
    auto* typed = dynamic_cast<T*>(&object);
    if (!typed) return false;
    Fn(*typed);
    return true;
  }

  // Null or destroyed: nothing.
  static void Destroy_Object(engine::Object* object);
  // Unless already released: every live entry of monos through Destroy_Object, then the holder is
  // marked destroyed and monos and refers are cleared.
  static void Destroy_ReferGameObject(ReferGameObjects& refer);
};

}  // namespace Vantor
