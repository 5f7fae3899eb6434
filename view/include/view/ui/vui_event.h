#pragma once
// Vantor::VuiExtend::VuiEvent: the seven script slots through which UI input reaches the scripts
// (custom, press, click, drag, drop, select, cancel) and the handlers that call them with
// (sender, argument).
//
// - A slot is set when its function reference is valid. References belong to the script state that
//   made them: once that state is closed they read as unset, so after a restart nothing is called until
//   the new scripts set the slots again. Setting a slot replaces its function.
// - Every handler but onCustomerHandle calls only for a live engine object as sender (a null or
//   destroyed one is dropped, silently). onCustomerHandle(any, any) passes even an empty sender (nil);
//   onCustomerHandle(any, Vector3) drops an empty one.
// - A script error in a slot is reported as every script call from frame code is
//   (script::CallReported); the handler returns normally.
// - The argument reaches the script unchanged: event data as itself, a flag as a boolean, a vector as
//   a Vector3.
//
// Thread: main thread only.

#include "engine/core/object.h"
#include "engine/core/type_variant.h"
#include "engine/math/vector3.h"
#include "script/lua_function.h"

namespace Vantor::VuiExtend {

class VuiEvent {
 public:
  VuiEvent() = delete;

  // ORDER VuiEventSlot
  enum class Slot { Customer, Press, Click, Drag, Drop, Select, Cancel };
  static constexpr int kSlotCount = 7;

  static script::LuaFunction& SlotFn(Slot slot);

  static void onPressHandle(engine::Object* sender, const engine::Variant& arg);
  static void onPressHandle(engine::Object* sender, bool arg);
  static void onClickHandle(engine::Object* sender, const engine::Variant& arg);
  static void onClickHandle(engine::Object* sender, const engine::Vector3& arg);
  static void onDragHandle(engine::Object* sender, const engine::Vector3& arg);
  static void onDropHandle(engine::Object* sender, const engine::Variant& arg);
  static void onDropHandle(engine::Object* sender, bool arg);
  static void onDropHandle(engine::Object* sender, const engine::Vector3& arg);
  static void onSelectHandle(engine::Object* sender, const engine::Variant& arg);
  static void onCancelHandle(engine::Object* sender, const engine::Variant& arg);
  static void onCustomerHandle(const engine::Variant& sender, const engine::Variant& arg);
  static void onCustomerHandle(const engine::Variant& sender, const engine::Vector3& arg);

  // Empties all seven slots.
  static void RemoveAllEvents();
};

}  // namespace Vantor::VuiExtend
