#pragma once
// KeyboardInputHandler (a global script class): the back key (Escape) and the quit confirmation.
//
// - Awake makes this the `instance` (the last one created wins) and wires the dialog: a click on
//   `mask` or `cancelBtn` cancels, on `sureBtn` confirms.
// - Each frame the back key went down: EscapeKeyDown when set, else QuitGame() without a callback.
// - QuitGame(callback) (static) keeps the callback in the live handler's `cancelCallback` (releasing
//   one kept before; without a live handler it is released at once) and makes the native call
//   "QuitGame", which shows the confirmation.
// - Cancel: the mask's object off, then `cancelCallback` when set. Confirm: the mask's object off and
//   the activity's finish through the Java side; on the desktop that ends the run, so the World quits
//   with exit code 0.
// - Going into pause closes the native keyboard (NTextInput.CloseKeyBoard); a resume does nothing.
// - Destroying it clears EscapeKeyDown, `instance` (when it is
//   this one) and `cancelCallback`, and takes its listeners off the buttons.
// `EnterKeyDown` and `renderCamera` are kept for scripts and not used.
//
// Thread: main thread only.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "script/lua_function.h"

namespace Vantor::View {

class KeyboardInputHandler final : public engine::Component {
 public:
  static KeyboardInputHandler* instance();

  std::function<void()> EscapeKeyDown;
  std::function<void()> EnterKeyDown;
  engine::Ref<engine::Button> mask;
  engine::Ref<engine::Button> sureBtn;
  engine::Ref<engine::Button> cancelBtn;
  engine::Ref<engine::Camera> renderCamera;
  script::LuaFunction cancelCallback;

  static void QuitGame(script::LuaFunction callback);

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  struct Wired {
    engine::Ref<engine::Button> button;
    engine::UIEventBase::ListenerId id = 0;
  };
  void Wire(const engine::Ref<engine::Button>& button, void (KeyboardInputHandler::*step)());
  void Cancel();
  void Confirm();
  void HideMask();

  std::vector<Wired> wired_;
};

}  // namespace Vantor::View
