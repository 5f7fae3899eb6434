#pragma once
// NTextInput (a global script class): takes over a UI input field and types into it through the
// Java side's native text entry ("com.morvane.vexo.NPlayerActivity"). A tap (or a script's call of
// OnPointerClick) opens the entry; its two runnables, on the Java thread, only fill the pending
// record (string and flags under one lock), which this component and the runnables own together;
// the per-frame step applies it on the main thread: the text, then one OnValueChanged, then
// OnSubmit with the text. Several changes in one frame give one OnValueChanged with the last string.
//
// - Init (once, with a field): takes the field's text component and placeholder (which takes the
//   text's font size), its limit, line mode and content type, and disables the field.
// - text: through the text component; an EmojiInputRichText keeps it raw (`ltext`) and shows emoji
//   as pictures. The placeholder shows exactly while the text is empty.
// - The content type (password, PIN) is only passed to the Java side: the text shows what was typed.
// - The entry is one for the app: `isShownKeyboard` is shared (atomic, written by the Java thread).
//   No class handle is kept across calls (a static one would outlive a Java runtime); CloseKeyBoard
//   acts only while the entry is open and the class has been reached.
// - A runnable that runs after the component is gone writes only into the shared record.
// Thread: main thread, except the runnables (see above).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "script/lua_function.h"

namespace Vantor::View {

class NTextInput final : public engine::Selectable, public engine::PointerClickHandler {
 public:
  engine::Ref<engine::InputField> localInputField;
  script::LuaFunction OnValueChanged;
  // A delegate, so that the number entries can take the submit over from C++ as scripts do.
  std::function<void(std::string)> OnSubmit;
  bool isStart = false;
  bool isInit = false;
  engine::Ref<engine::Text> stext;
  engine::Ref<engine::Text> placeHolder;
  int charLimit = 0;
  bool multiLine = false;
  engine::InputField::ContentType inputType = engine::InputField::ContentType::Standard;

  static std::atomic<bool>& isShownKeyboard();
  // The class has been reached through the Java bridge (what the static class handle told).
  static std::atomic<bool>& ajc();

  std::string GetText();
  void SetText(const std::string& value);

  void Init();
  void Destroy();
  void OnPointerClick(engine::PointerEventData& eventData) override;
  // Opens the native entry (the tap; the event data is not read).
  void OpenEntry();
  void ResetPosition() {}
  void Show(int) {}
  void Hide(int) {}
  void HideKeyBoard() {}
  void SetEnable(bool) {}
  static void CloseKeyBoard();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Written by the runnables on the Java thread, drained by Update.
  struct Pending {
    std::mutex mutex;
    std::optional<std::string> setTxt;
    bool isValueChange = false;
    bool isSubmit = false;
  };
  void ShowPlaceholderIfEmpty();

  std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

// The UI teardown's step for NTextInput: Destroy().
void ReleaseNTextInputOnTeardown(NTextInput& input);

}  // namespace Vantor::View
