#pragma once
// The start-up sequence's message box: one text, a caption and one button. Start-up shows it on the
// "PopupWindow" of its named references; every popup shown is also kept on the LoadingFirst component
// (Popups()), so that tests and tools can read it and press its button.
// Thread: main thread only.

#include <functional>
#include <string>

namespace Vantor {
class ReferGameObjects;
}

struct StartupPopup {
  std::string text;
  std::string caption;
  std::string button;
  std::function<void()> onClick;
};

// Shows the popup on refer's "PopupWindow" message box (a warning when there is none).
void ShowStartupPopup(Vantor::ReferGameObjects* refer, const StartupPopup& popup);
// Hides refer's "PopupWindow", if any.
void HideStartupPopup(Vantor::ReferGameObjects* refer);
