// The message box: its content, and the static load-once instance (the state machine is in the header).

#include "view/ui/message_box.h"

#include <climits>
#include <utility>

#include "engine/content/object_template.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_conv.h"
#include "engine/core/world.h"
#include "foundation/files/cutils.h"
#include "loader/cache_manager.h"
#include "loader/resources_loader.h"

namespace Vantor::UI {

namespace {

using Vantor::Utils::CUtils;

std::shared_ptr<MessageBoxButton> MakeButton(const std::string& label, std::function<void()> action) {
  auto button = std::make_shared<MessageBoxButton>();
  button->btnText = label;
  button->onClick = std::move(action);
  return button;
}

// Listeners from the last content are removed first, or an old action would run along with the new
// one. A null entry leaves a visible button without an action, and an empty label keeps the text
// already there.
void FillSlot(engine::Button& slot, const MessageBoxButton* entry) {
  slot.GetSceneObject()->SetActive(true);
  engine::UIEvent<>& click = *slot.GetOnClick();
  click.RemoveAllListeners();
  if (!entry) return;
  if (IsActionSet(entry->onClick)) click.AddListener(entry->onClick);
  if (entry->btnText.empty()) return;
  if (engine::Text* label = slot.GetSceneObject()->GetComponentInChildren<engine::Text>(true))
    label->SetText(entry->btnText);
}

// Clears the loading flag however the routine ends: finished, failed, or stopped with its object.
struct LoadingFlag {
  LoadingFlag() = default;
  // Not copyable, because the destructor of a copy would clear the flag while the load is still
  // under way.
  LoadingFlag(const LoadingFlag&) = delete;
  LoadingFlag& operator=(const LoadingFlag&) = delete;
  ~LoadingFlag() { MessageBox::m_isloading() = false; }
};

}  // namespace

// A std::function that wraps a script delegate is non-empty even when the delegate has nothing to
// call, so the wrapped target is looked at too. Any other non-empty function counts as set.
bool IsActionSet(const std::function<void()>& action) {
  if (!action) return false;
  const auto* script = action.target<engine::ScriptDelegate<void>>();
  return !script || (script->callable && script->callable->IsCallable());
}

// Matches buttons to slots by position: with three slots and two entries, the third slot is
// hidden. No list at all leaves the buttons as they are, whereas an empty list hides them.
void MessageBox::ShowContent(const std::string& bodyText, const std::string& captionText,
                             const std::optional<Buttons>& btnContents) {
  engine::SceneObject* self = GetSceneObject();
  if (!self->ActiveSelf()) self->SetActive(true);
  if (engine::Text* body = text.Get()) body->SetText(bodyText);
  if (engine::Text* title = caption.Get()) title->SetText(captionText);
  if (!btnContents) return;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    engine::Button* slot = buttons[i].Get();
    if (!slot) continue;
    if (i >= btnContents->size()) {
      slot->GetSceneObject()->SetActive(false);
      continue;
    }
    FillSlot(*slot, (*btnContents)[i].get());
  }
}

void MessageBox::ShowContent(const std::string& bodyText, const std::string& captionText, const std::string& btn1Text,
                             std::function<void()> btn1OnClick, const std::string& btn2Text,
                             std::function<void()> btn2OnClick) {
  Buttons list{MakeButton(btn1Text, std::move(btn1OnClick))};
  // Without a second action the list holds one entry, so the second slot is hidden rather than
  // shown with nothing to do.
  if (IsActionSet(btn2OnClick)) list.push_back(MakeButton(btn2Text, std::move(btn2OnClick)));
  ShowContent(bodyText, captionText, list);
}

void MessageBox::Hide() { GetSceneObject()->SetActive(false); }

// Shows the content at once when the box exists. Otherwise it stores the content and starts the
// load, and LoadMessageBox shows it at the end. While a load is running further calls return
// without storing anything, so the content of the call that started the load is the one that
// appears.
void MessageBox::Show(const std::string& bodyText, const std::string& captionText, const std::optional<Buttons>& btns) {
  if (MessageBox* box = m_messageBox().Get()) {
    box->GetSceneObject()->SetActive(true);
    box->ShowContent(bodyText, captionText, btns);
    return;
  }
  if (m_isloading()) return;
  // Set before the routine starts: if the routine ended within StartRoutine, a flag set afterwards
  // would never be cleared and later calls would be turned away. The content is stored first for
  // the same reason, since the routine reads it back.
  m_isloading() = true;
  MessageBoxInfo& info = m_messageBoxInfo();
  info.text = bodyText;
  info.caption = captionText;
  info.btns = btns;
  Loader::ResourcesLoader::instance()->StartRoutine(LoadMessageBox());
}

void MessageBox::Show(const std::string& bodyText, const std::string& captionText, const std::string& btn1Text,
                      std::function<void()> btn1OnClick) {
  Show(bodyText, captionText, Buttons{MakeButton(btn1Text, std::move(btn1OnClick))});
}

// Both entries are passed on whatever their actions, so unlike the ShowContent overload with two
// buttons, a second button without an action still gets its slot.
void MessageBox::Show(const std::string& bodyText, const std::string& captionText, const std::string& btn1Text,
                      std::function<void()> btn1OnClick, const std::string& btn2Text,
                      std::function<void()> btn2OnClick) {
  Show(bodyText, captionText,
       Buttons{MakeButton(btn1Text, std::move(btn1OnClick)), MakeButton(btn2Text, std::move(btn2OnClick))});
}

// Hides the box but keeps the instance, so the next Show needs no load.
void MessageBox::Close() {
  if (MessageBox* box = m_messageBox().Get()) box->GetSceneObject()->SetActive(false);
}

void MessageBox::Destroy() {
  if (MessageBox* box = m_messageBox().Get()) box->GetSceneObject()->GetWorld().Destroy(box->GetSceneObject());
  // With the reference empty, the next Show loads the prefab and makes a new box.
  m_messageBox() = {};
}

// Loads the prefab, makes the box from it and shows the stored content. On a failure it logs an
// error and ends without setting m_messageBox; the flag is cleared on the way out, so a later Show
// can try again.
engine::Routine MessageBox::LoadMessageBox() {
  LoadingFlag loading;
  std::shared_ptr<Loader::AssetBundleLoadAssetOperation> op = Loader::ResourcesLoader::LoadAssetCoroutine(
      CUtils::GetRightFileName(MESSAGEBOX_ABNAME), CUtils::GetAssetName(MESSAGEBOX_ABNAME),
      &Loader::CacheManager::Typeof_Object(), INT_MAX);
  // The operation is held by a local of the coroutine, which keeps it alive across the wait.
  co_await *op;
  engine::ObjectTemplate* prefab = op->GetAsset<engine::ObjectTemplate>();
  if (!prefab) {
    engine::Log::Error(std::string("MessageBox: could not load ") + MESSAGEBOX_ABNAME +
                       (op->error.empty() ? std::string() : ": " + op->error));
    co_return;
  }
  engine::SceneObject* instance = prefab->Instantiate();
  MessageBox* box = instance ? instance->GetComponent<MessageBox>() : nullptr;
  if (!box) {
    engine::Log::Error(std::string("MessageBox: ") + MESSAGEBOX_ABNAME + " holds no MessageBox");
    // Nothing would refer to an instance without a MessageBox, so it is destroyed here instead of
    // staying in the scene.
    if (instance) instance->GetWorld().Destroy(instance);
    co_return;
  }
  m_messageBox() = engine::Ref<MessageBox>(box);
  // The static reference is meant to serve later scenes too, so the object must not go away with
  // the scene it was made in.
  instance->MarkSurviveSceneLoad();
  const MessageBoxInfo& info = m_messageBoxInfo();
  box->ShowContent(info.text, info.caption, info.btns);
}

// This accessor and the two after it return a function-local static by reference, so callers
// assign through the call.
engine::Ref<MessageBox>& MessageBox::m_messageBox() {
  static engine::Ref<MessageBox> box;
  return box;
}

bool& MessageBox::m_isloading() {
  static bool loading = false;
  return loading;
}

MessageBoxInfo& MessageBox::m_messageBoxInfo() {
  static MessageBoxInfo info;
  return info;
}

// Forgets the box without destroying its object, which is what sets it apart from Destroy.
void MessageBox::ResetForTests() {
  m_messageBox() = {};
  m_isloading() = false;
  m_messageBoxInfo() = {};
}

}  // namespace Vantor::UI

namespace Vantor::View {

void RegisterMessageBoxButton() {
  using UI::MessageBoxButton;
  engine::ClassBuilder<MessageBoxButton>("Vantor.UI.MessageBoxButton")
      .Constructor<>()
      .Field("btnText", &MessageBoxButton::btnText)
      // The action can only be set; reading it gives nil.
      .Property("onClick", [](MessageBoxButton&) { return std::function<void()>(); },
                [](MessageBoxButton& b, std::function<void()> fn) { b.onClick = std::move(fn); });
}

void RegisterMessageBoxInfo() {
  using UI::MessageBoxInfo;
  engine::ClassBuilder<MessageBoxInfo>("Vantor.UI.MessageBoxInfo")
      .Constructor<>()
      .Field("text", &MessageBoxInfo::text)
      .Field("caption", &MessageBoxInfo::caption)
      .Field("btns", &MessageBoxInfo::btns);
}

void RegisterMessageBox() {
  using UI::MessageBox;
  using Action = std::function<void()>;
  using Buttons = MessageBox::Buttons;
  using Str = const std::string&;
  // ShowContent and Show are overloaded, so lambdas with spelled-out parameters select each
  // overload; the other methods can be passed by address.
  engine::ClassBuilder<MessageBox>("Vantor.UI.MessageBox")
      .Base<engine::Component>()
      .Field("text", &MessageBox::text)
      .Field("caption", &MessageBox::caption)
      .Field("buttons", &MessageBox::buttons)
      .Field("buttonClose", &MessageBox::buttonClose)
      .Method("ShowContent", [](MessageBox& box, Str t, Str c, const std::optional<Buttons>& btns) {
        box.ShowContent(t, c, btns);
      })
      .Method("ShowContent", [](MessageBox& box, Str t, Str c, Str b1, Action a1, Str b2, Action a2) {
        box.ShowContent(t, c, b1, std::move(a1), b2, std::move(a2));
      })
      .Method("Hide", &MessageBox::Hide)
      .Static("Show", [](Str t, Str c, const std::optional<Buttons>& btns) { MessageBox::Show(t, c, btns); })
      .Static("Show", [](Str t, Str c, Str b1, Action a1) { MessageBox::Show(t, c, b1, std::move(a1)); })
      .Static("Show", [](Str t, Str c, Str b1, Action a1, Str b2, Action a2) {
        MessageBox::Show(t, c, b1, std::move(a1), b2, std::move(a2));
      })
      .Static("Close", &MessageBox::Close)
      .Static("Destroy", &MessageBox::Destroy);
}

}  // namespace Vantor::View
