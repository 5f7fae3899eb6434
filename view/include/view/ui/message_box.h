#pragma once
// Vantor.UI.MessageBox: the system message box: a text, a caption and a row of buttons, each with a
// label and a click action.
//
// Two ways in: the instance operations (ShowContent, Hide) of a box placed in a scene, which start-up
// calls before any script runs; and the static ones (Show, Close, Destroy), which load the box from
// its own bundle ("system_messagebox.u3d") on first use, keep that one instance across scene loads
// and show it.
//
// The static state is a small machine: no instance -> loading -> loaded -> (Destroy) no instance. A
// Show during the load is dropped: the box shows the content of the call that started it. A failed
// load logs an error and goes back to no instance, so the next Show loads again. The loaded instance
// is held by Ref: a box destroyed by anyone reads as not loaded.
//
// Actions: a button action made from a script function whose state has closed counts as unset (no
// listener is added for it), so a box shown again after a restart never calls into the old scripts.
// Thread: main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Vantor::UI {

struct MessageBoxButton {
  std::string btnText;            // empty: the slot's label stays as it is
  std::function<void()> onClick;  // empty: the slot gets no listener
};

struct MessageBoxInfo {
  using Buttons = std::vector<std::shared_ptr<MessageBoxButton>>;
  std::string text;
  std::string caption;
  std::optional<Buttons> btns;  // none: the buttons keep their state
};

class MessageBox final : public engine::Component {
 public:
  using Buttons = MessageBoxInfo::Buttons;

  static constexpr const char* MESSAGEBOX_ABNAME = "system_messagebox.u3d";

  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> caption;
  std::vector<engine::Ref<engine::Button>> buttons;
  engine::Ref<engine::Button> buttonClose;  // for scripts; the box itself does not use it

  // Activates the box, sets both texts and, unless btnContents is none, fills the button slots in
  // order: slots past the last entry are hidden, the others shown with only the entry's action as
  // their click listener. A null entry counts as one without label and action.
  void ShowContent(const std::string& bodyText, const std::string& captionText,
                   const std::optional<Buttons>& btnContents);
  // The first button always; the second only when btn2OnClick is set.
  void ShowContent(const std::string& bodyText, const std::string& captionText, const std::string& btn1Text,
                   std::function<void()> btn1OnClick, const std::string& btn2Text,
                   std::function<void()> btn2OnClick);
  void Hide();

  static void Show(const std::string& bodyText, const std::string& captionText, const std::optional<Buttons>& btns);
  static void Show(const std::string& bodyText, const std::string& captionText, const std::string& btn1Text,
                   std::function<void()> btn1OnClick);
  // Always two buttons, the second perhaps without an action.
  static void Show(const std::string& bodyText, const std::string& captionText, const std::string& btn1Text,
                   std::function<void()> btn1OnClick, const std::string& btn2Text,
                   std::function<void()> btn2OnClick);
  // Deactivates the loaded instance, if any.
  static void Close();
  // Destroys the loaded instance's object, if any, and forgets it.
  static void Destroy();
  // The load started by Show, as a routine on the loader's object.
  static engine::Routine LoadMessageBox();

  static engine::Ref<MessageBox>& m_messageBox();
  static bool& m_isloading();
  static MessageBoxInfo& m_messageBoxInfo();
  // Back to no instance and no load (tests).
  static void ResetForTests();
};

// True when `action` would call something: not empty, and not made from a script function whose
// state has closed.
bool IsActionSet(const std::function<void()>& action);

}  // namespace Vantor::UI
