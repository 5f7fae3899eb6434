#include "boot/startup_popup.h"

#include "engine/core/log.h"
#include "foundation/scripting/refer_game_objects.h"

// The message box of the UI toolkit takes these calls once it exists; until then the popup is logged,
// and LoadingFirst keeps what was shown.
void ShowStartupPopup(Vantor::ReferGameObjects* refer, const StartupPopup& popup) {
  const bool hasWindow = refer != nullptr && refer->Get("PopupWindow") != nullptr;
  engine::Log::Info(std::string(hasWindow ? "PopupWindow: " : "PopupWindow (missing): ") + popup.text + " [" +
                    popup.button + "]");
}

void HideStartupPopup(Vantor::ReferGameObjects* refer) { (void)refer; }
