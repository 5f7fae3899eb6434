// NTextInput: the field taken over, the native entry opened through the Java bridge, and the
// pending record that carries the Java thread's answers to the per-frame step.

#include "view/text/n_text_input.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/event_data.h"
#include "exported_classes.h"
#include "javaside/java_names.h"
#include "javaside/java_runtime.h"
#include "javaside/n_player_activity.h"
#include "script/call_reported.h"
#include "view/text/emoji_input_rich_text.h"

namespace Vantor::View {

namespace {

constexpr int kDefaultCharLimit = 1000;

}  // namespace

std::atomic<bool>& NTextInput::isShownKeyboard() {
  static std::atomic<bool> shown{false};
  return shown;
}

std::atomic<bool>& NTextInput::ajc() {
  static std::atomic<bool> reached{false};
  return reached;
}

void NTextInput::Start() {
  Init();
  isStart = true;
}

void NTextInput::Init() {
  if (isInit) return;
  engine::InputField* field = localInputField.Get();
  if (!field) return;  // waits for a field; the tap says so
  isInit = true;
  stext = engine::Ref<engine::Text>(dynamic_cast<engine::Text*>(field->GetTextComponent()));
  placeHolder = engine::Ref<engine::Text>(dynamic_cast<engine::Text*>(field->GetPlaceholder()));
  if (placeHolder && stext) placeHolder->SetFontSize(stext->GetFontSize());
  charLimit = field->GetCharacterLimit();
  multiLine = field->IsMultiLine();
  inputType = field->GetContentType();
  field->SetEnabled(false);
  if (javaside::JavaRuntime::CurrentOrNull()) ajc() = true;
}

std::string NTextInput::GetText() {
  Init();
  engine::Text* text = stext.Get();
  if (!text) return {};
  if (const auto* emoji = dynamic_cast<const EmojiInputRichText*>(text)) return emoji->ltext;
  return text->GetText();
}

void NTextInput::SetText(const std::string& value) {
  Init();
  if (engine::Text* text = stext.Get()) text->SetText(value);
  ShowPlaceholderIfEmpty();
}

void NTextInput::ShowPlaceholderIfEmpty() {
  if (engine::Text* placeholder = placeHolder.Get()) placeholder->SetEnabled(GetText().empty());
}

void NTextInput::OnPointerClick(engine::PointerEventData&) { OpenEntry(); }

void NTextInput::OpenEntry() {
  Init();
  if (!isInit) {
    engine::Log::Warning("NTextInput " + GetName() + ": no localInputField to type into");
    return;
  }
  javaside::JavaRuntime* runtime = javaside::JavaRuntime::CurrentOrNull();
  if (!runtime) {
    engine::Log::Error("NTextInput " + GetName() + ": no Java side for the native text entry");
    return;
  }
  if (charLimit <= 0) charLimit = kDefaultCharLimit;
  // The runnables hold the record, not the component: one that runs after it is gone is harmless.
  auto runnable = [pending = pending_](bool done) {
    return std::make_shared<javaside::JavaProxy>(
        std::string(javaside::kRunnable), [pending, done](std::string_view, const javaside::JavaArgs&) {
          std::string typed;
          if (javaside::JavaRuntime* rt = javaside::JavaRuntime::CurrentOrNull())
            typed = rt->CallStatic(javaside::NPlayerActivity::kName, "GetInputString", {}).AsString().value_or("");
          {
            std::lock_guard lock(pending->mutex);
            pending->setTxt = std::move(typed);
            pending->isValueChange = true;
            if (done) pending->isSubmit = true;
          }
          if (done) isShownKeyboard() = false;
          return javaside::JavaValue();
        });
  };
  try {
    const javaside::ClassHandle cls = runtime->OpenClass(javaside::NPlayerActivity::kName);
    ajc() = true;
    cls.CallStatic("ShowInput", {javaside::JavaValue::String(GetText()), javaside::JavaValue::Boolean(multiLine),
                                 javaside::JavaValue::Int(static_cast<int>(inputType)), javaside::JavaValue::Int(charLimit),
                                 javaside::JavaValue::Proxy(runnable(false)), javaside::JavaValue::Proxy(runnable(true))});
    isShownKeyboard() = true;
  } catch (const javaside::JavaException& e) {
    engine::Log::Error("NTextInput " + GetName() + ": " + e.what());
  }
}

void NTextInput::Update() {
  if (!isStart) return;
  std::optional<std::string> typed;
  bool changed = false;
  bool submitted = false;
  {
    std::lock_guard lock(pending_->mutex);
    typed = std::exchange(pending_->setTxt, std::nullopt);
    changed = std::exchange(pending_->isValueChange, false);
    submitted = std::exchange(pending_->isSubmit, false);
  }
  if (typed) SetText(*typed);
  if (changed) {
    ShowPlaceholderIfEmpty();
    script::CallReported(OnValueChanged);
  }
  if (submitted && OnSubmit) script::CallReported(OnSubmit, GetText());
}

void NTextInput::CloseKeyBoard() {
  javaside::JavaRuntime* runtime = javaside::JavaRuntime::CurrentOrNull();
  if (!runtime || !ajc() || !isShownKeyboard()) return;
  try {
    runtime->CallStatic(javaside::NPlayerActivity::kName, "closeKeyboard", {});
    // Closed without a submit: nothing will clear the flag for us.
    isShownKeyboard() = false;
  } catch (const javaside::JavaException& e) {
    engine::Log::Error(std::string("NTextInput.CloseKeyBoard: ") + e.what());
  }
}

void NTextInput::Destroy() {
  OnValueChanged.Release();
  OnSubmit = nullptr;
}

void NTextInput::OnDestroy() {
  engine::Selectable::OnDestroy();
  Destroy();
}

void ReleaseNTextInputOnTeardown(NTextInput& input) { input.Destroy(); }

void RegisterNTextInput() {
  using T = NTextInput;
  engine::ClassBuilder<T>("NTextInput")
      .Base<engine::Selectable>()
      .Property("localInputField", [](const T& t) { return t.localInputField.Get(); },
                [](T& t, engine::InputField* field) { t.localInputField = engine::Ref<engine::InputField>(field); })
      .Field("OnValueChanged", &T::OnValueChanged)
      .Field("OnSubmit", &T::OnSubmit)
      .Property("text", [](T& t) { return t.GetText(); }, [](T& t, const std::string& value) { t.SetText(value); })
      .Method("Init", &T::Init)
      .Method("Destroy", &T::Destroy)
      .Method("OnPointerClick", [](T& t) { t.OpenEntry(); })
      .Method("OnPointerClick", [](T& t, const std::shared_ptr<engine::BaseEventData>&) { t.OpenEntry(); })
      .Method("ResetPosition", &T::ResetPosition)
      .Method("Show", &T::Show)
      .Method("Hide", &T::Hide)
      .Method("HideKeyBoard", &T::HideKeyBoard)
      .Method("SetEnable", &T::SetEnable)
      .Static("CloseKeyBoard", &T::CloseKeyBoard);
}

}  // namespace Vantor::View
