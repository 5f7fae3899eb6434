/*
 * Shows and hides the one-button message box of the first scene. Both functions find the box
 * through PopupWindow at each call, so no pointer is kept between them.
 */
#include "boot/startup_popup.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "foundation/scripting/refer_game_objects.h"
#include "view/ui/message_box.h"

namespace {

// "PopupWindow" names the message box itself or the object that carries it.
Vantor::UI::MessageBox* PopupWindow(Vantor::ReferGameObjects* refer) {
  if (refer == nullptr) return nullptr;
  engine::Object* found = refer->Get("PopupWindow");
  // The box itself is tried first, then an object carrying one; null if neither fits.
  if (auto* box = dynamic_cast<Vantor::UI::MessageBox*>(found)) return box;
  if (auto* object = dynamic_cast<engine::SceneObject*>(found)) return object->GetComponent<Vantor::UI::MessageBox>();
  return nullptr;
}

}  // namespace

void ShowStartupPopup(Vantor::ReferGameObjects* refer, const StartupPopup& popup) {
  engine::Log::Info("PopupWindow: " + popup.text + " [" + popup.button + "]");
  Vantor::UI::MessageBox* box = PopupWindow(refer);
  // Without a box the text goes to the log as a warning, and the button's action can never run.
  if (box == nullptr) {
    engine::Log::Warning("the first scene has no PopupWindow to show: " + popup.text);
    return;
  }
  auto button = std::make_shared<Vantor::UI::MessageBoxButton>();
  button->btnText = popup.button;
  button->onClick = popup.onClick;
  box->ShowContent(popup.text, popup.caption, Vantor::UI::MessageBox::Buttons{button});
}

void HideStartupPopup(Vantor::ReferGameObjects* refer) {
  // Does nothing when there is no box.
  if (Vantor::UI::MessageBox* box = PopupWindow(refer)) box->Hide();
}
