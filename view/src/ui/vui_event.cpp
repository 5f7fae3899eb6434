/*
 * Relays UI events to Lua through one function slot for each kind of event. Scripts assign the
 * slots as static properties, and the matching handler calls the function through CallReported if
 * one is set. The slots are shared by the whole process, so a new assignment replaces the earlier
 * function for everyone. Except for the customer event, a handler also needs a live sender.
 */
#include "view/ui/vui_event.h"

#include <array>

#include "engine/core/type_builder.h"
#include "script/call_reported.h"

namespace Vantor::VuiExtend {

namespace {

// Function-local, so the slots outlive every script state and are built before the first use.
std::array<script::LuaFunction, VuiEvent::kSlotCount>& Slots() {
  static std::array<script::LuaFunction, VuiEvent::kSlotCount> slots;
  return slots;
}

// A pointer that is not null may still stand for a destroyed engine object, hence the second test.
// IsAlive is called through the pointer, so the memory behind it must still be valid.
bool IsLive(const engine::Object* sender) { return sender && sender->IsAlive(); }

// The argument type is a template parameter so that a bool or a Vector3 goes on to CallReported as
// it is, without being wrapped in a Variant here.
template <class A>
void CallIfLive(VuiEvent::Slot slot, engine::Object* sender, const A& arg) {
  const script::LuaFunction& fn = VuiEvent::SlotFn(slot);
  if (!fn || !IsLive(sender)) return;
  script::CallReported(fn, sender, arg);
}

// A sender can be empty in two ways: a nil variant, or one of object kind that holds no object.
// Other kinds, such as a number, count as present.
bool IsEmpty(const engine::Variant& v) {
  if (v.GetKind() == engine::Variant::Kind::Nil) return true;
  return v.GetKind() == engine::Variant::Kind::Object && !v.AsObject();
}

}  // namespace

// The slot's value is used directly as an array index without a range check, so the enum must run
// from 0 to kSlotCount - 1.
script::LuaFunction& VuiEvent::SlotFn(Slot slot) { return Slots()[static_cast<std::size_t>(slot)]; }

void VuiEvent::onPressHandle(engine::Object* sender, const engine::Variant& arg) { CallIfLive(Slot::Press, sender, arg); }
void VuiEvent::onPressHandle(engine::Object* sender, bool arg) { CallIfLive(Slot::Press, sender, arg); }
void VuiEvent::onClickHandle(engine::Object* sender, const engine::Variant& arg) { CallIfLive(Slot::Click, sender, arg); }
void VuiEvent::onClickHandle(engine::Object* sender, const engine::Vector3& arg) { CallIfLive(Slot::Click, sender, arg); }
void VuiEvent::onDragHandle(engine::Object* sender, const engine::Vector3& arg) { CallIfLive(Slot::Drag, sender, arg); }
void VuiEvent::onDropHandle(engine::Object* sender, const engine::Variant& arg) { CallIfLive(Slot::Drop, sender, arg); }
void VuiEvent::onDropHandle(engine::Object* sender, bool arg) { CallIfLive(Slot::Drop, sender, arg); }
void VuiEvent::onDropHandle(engine::Object* sender, const engine::Vector3& arg) { CallIfLive(Slot::Drop, sender, arg); }
void VuiEvent::onSelectHandle(engine::Object* sender, const engine::Variant& arg) { CallIfLive(Slot::Select, sender, arg); }
void VuiEvent::onCancelHandle(engine::Object* sender, const engine::Variant& arg) { CallIfLive(Slot::Cancel, sender, arg); }

void VuiEvent::onCustomerHandle(const engine::Variant& sender, const engine::Variant& arg) {
  const script::LuaFunction& fn = SlotFn(Slot::Customer);
  if (fn) script::CallReported(fn, sender, arg);
}

// Unlike the Variant overload above, this one drops the call when the sender is empty.
void VuiEvent::onCustomerHandle(const engine::Variant& sender, const engine::Vector3& arg) {
  const script::LuaFunction& fn = SlotFn(Slot::Customer);
  if (fn && !IsEmpty(sender)) script::CallReported(fn, sender, arg);
}

// The array itself stays in place, so scripts can assign the properties again afterwards.
void VuiEvent::RemoveAllEvents() {
  for (script::LuaFunction& fn : Slots()) fn.Release();
}

void RegisterVuiEvent() {
  using V = VuiEvent;
  using engine::Object;
  using engine::Variant;
  using engine::Vector3;
  engine::ClassBuilder<VuiEvent> b("Vantor.VuiExtend.VuiEvent");
  // ORDER VuiEventSlot
  static constexpr std::array<const char*, V::kSlotCount> kNames{
      "onCustomerFn", "onPressFn", "onClickFn", "onDragFn", "onDropFn", "onSelectFn", "onCancelFn"};
  // The index picks both the name and the slot, so i = 2 ties onClickFn to slot 2. A slot added to
  // the enum needs its name at the same position, or scripts would set the function of a different
  // event.
  for (int i = 0; i < V::kSlotCount; ++i) {
    const auto slot = static_cast<V::Slot>(i);
    // Each accessor keeps its own copy of slot, since it is called long after the loop variable is
    // gone.
    b.StaticProperty(kNames[static_cast<std::size_t>(i)], [slot] { return V::SlotFn(slot); },
                     [slot](script::LuaFunction fn) { V::SlotFn(slot) = std::move(fn); });
  }
  // The casts select one overload each, because the bare name of an overloaded handler would be
  // ambiguous.
  b.Static("onPressHandle", static_cast<void (*)(Object*, const Variant&)>(&V::onPressHandle))
      .Static("onPressHandle", static_cast<void (*)(Object*, bool)>(&V::onPressHandle))
      .Static("onClickHandle", static_cast<void (*)(Object*, const Variant&)>(&V::onClickHandle))
      .Static("onClickHandle", static_cast<void (*)(Object*, const Vector3&)>(&V::onClickHandle))
      .Static("onDragHandle", &V::onDragHandle)
      .Static("onDropHandle", static_cast<void (*)(Object*, const Variant&)>(&V::onDropHandle))
      .Static("onDropHandle", static_cast<void (*)(Object*, bool)>(&V::onDropHandle))
      .Static("onDropHandle", static_cast<void (*)(Object*, const Vector3&)>(&V::onDropHandle))
      .Static("onSelectHandle", &V::onSelectHandle)
      .Static("onCancelHandle", &V::onCancelHandle)
      .Static("onCustomerHandle", static_cast<void (*)(const Variant&, const Variant&)>(&V::onCustomerHandle))
      .Static("onCustomerHandle", static_cast<void (*)(const Variant&, const Vector3&)>(&V::onCustomerHandle))
      .Static("RemoveAllEvents", &V::RemoveAllEvents);
}

}  // namespace Vantor::VuiExtend
