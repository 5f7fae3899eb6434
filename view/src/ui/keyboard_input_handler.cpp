/*
 * Handles the Escape key and the answer to a quit prompt for one live component, which static
 * calls reach through a static reference. Escape runs the script's handler if one is set and
 * otherwise asks the native side to quit. The mask and the cancel button lead to Cancel, the sure
 * button to Confirm, which ends the run. Awake publishes the instance and wires the buttons;
 * OnDestroy takes the listeners off and releases the script functions.
 */
#include "view/ui/keyboard_input_handler.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "javaside/java_runtime.h"
#include "platform/native_extension.h"
#include "script/call_reported.h"
#include "view/text/n_text_input.h"

namespace Vantor::View {

namespace {

engine::Ref<KeyboardInputHandler>& Live() {
  static engine::Ref<KeyboardInputHandler> live;
  return live;
}

// The activity's finish through the Java side (recorded in its call log). A Java failure is logged:
// the player asked to quit, so the run ends all the same.
void FinishActivity() {
  try {
    javaside::JavaRuntime& runtime = javaside::JavaRuntime::Current();
    runtime.CallMethod(runtime.CurrentActivity(), "finish", {});
  } catch (const javaside::JavaException& e) {
    engine::Log::Warning(std::string("KeyboardInputHandler: the activity's finish failed: ") + e.what());
  }
}

}  // namespace

KeyboardInputHandler* KeyboardInputHandler::instance() { return Live().Get(); }

// Takes over the callback: it is stored on the live handler for Cancel to run, or released at once
// when there is none. The native call is made in both cases.
void KeyboardInputHandler::QuitGame(script::LuaFunction callback) {
  if (KeyboardInputHandler* live = instance())
    live->cancelCallback = std::move(callback);  // the earlier one is released here
  else
    callback.Release();
  Platform::NativeExtension::TryCall("QuitGame");
}

void KeyboardInputHandler::Awake() {
  Live() = engine::Ref<KeyboardInputHandler>(this);
  Wire(mask, &KeyboardInputHandler::Cancel);
  Wire(cancelBtn, &KeyboardInputHandler::Cancel);
  Wire(sureBtn, &KeyboardInputHandler::Confirm);
}

// The listener tests its reference before the call, so a click that finds the component gone does
// nothing. The id is kept with the button so that OnDestroy can remove this listener alone.
void KeyboardInputHandler::Wire(const engine::Ref<engine::Button>& button, void (KeyboardInputHandler::*step)()) {
  if (!button) return;
  engine::Ref<KeyboardInputHandler> self(this);
  const auto id = button->GetOnClick()->AddListener([self, step] {
    if (self) (self.Get()->*step)();
  });
  wired_.push_back({button, id});
}

void KeyboardInputHandler::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
  // Without a script handler an empty function goes to QuitGame and replaces the stored
  // cancelCallback, so a later Cancel just hides the mask.
  if (EscapeKeyDown)
    script::CallReported(EscapeKeyDown);
  else
    QuitGame(script::LuaFunction());
}

void KeyboardInputHandler::OnApplicationPause(bool paused) {
  if (paused) NTextInput::CloseKeyBoard();
}

void KeyboardInputHandler::HideMask() {
  if (mask) mask->GetSceneObject()->SetActive(false);
}

void KeyboardInputHandler::Cancel() {
  HideMask();
  if (cancelCallback) script::CallReported(cancelCallback);
}

void KeyboardInputHandler::Confirm() {
  HideMask();
  FinishActivity();
  GetSceneObject()->GetWorld().RequestQuit(0);
}

void KeyboardInputHandler::OnDestroy() {
  for (const Wired& w : wired_)
    if (w.button) w.button->GetOnClick()->RemoveListener(w.id);
  wired_.clear();
  EscapeKeyDown = nullptr;
  // Another handler may have taken the slot since this one woke, so it is cleared only while it
  // still points here.
  if (Live().Get() == this) Live() = engine::Ref<KeyboardInputHandler>();
  cancelCallback.Release();
}

void RegisterKeyboardInputHandler() {
  using K = KeyboardInputHandler;
  engine::ClassBuilder<K>("KeyboardInputHandler")
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return K::instance(); })
      .Static("QuitGame", &K::QuitGame)
      .Field("EscapeKeyDown", &K::EscapeKeyDown)
      .Field("EnterKeyDown", &K::EnterKeyDown)
      .Field("mask", &K::mask)
      .Field("sureBtn", &K::sureBtn)
      .Field("cancelBtn", &K::cancelBtn)
      .Field("renderCamera", &K::renderCamera)
      .Field("cancelCallback", &K::cancelCallback);
}

}  // namespace Vantor::View
