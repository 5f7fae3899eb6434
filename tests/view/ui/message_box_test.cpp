// The message box: its button slots filled from contents (hidden, shown again, labels, only the
// entry's action), the static load-once instance from a bundle packed by vantor-pack (one load for two
// Shows, a failed load then a retry, Close and Destroy), actions from a closed script state, and the
// scripts' use of every member.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "named_sprites_fixture.h"
#include "test_support/log_capture.h"
#include "view/ui/message_box.h"

namespace view_ui_test {
namespace {

using Vantor::UI::MessageBox;
using Vantor::UI::MessageBoxButton;
using Buttons = MessageBox::Buttons;

// A null action and an empty label are both valid entries. The shared pointer lets an entry
// outlive the call that passes it, which matters when a box is still loading.
std::shared_ptr<MessageBoxButton> Entry(const std::string& label, std::function<void()> action) {
  auto entry = std::make_shared<MessageBoxButton>();
  entry->btnText = label;
  entry->onClick = std::move(action);
  return entry;
}

class MessageBoxTest : public NamedSpritesTest {
 protected:
  // A box built in code as a scene places it: body, caption and three labelled slots.
  MessageBox* MakeBox() {
    // The box hangs under canvas_, so it is not a root object and LoadedBoxes does not count it.
    // This keeps boxes built here apart from the ones the static Show loads.
    RectTransform* root = MakeRect(canvas_, "Box", Vector2{300, 200});
    auto* box = root->GetSceneObject()->AddComponent<MessageBox>();
    box->text = engine::Ref<engine::Text>(MakeRect(root, "Text")->GetSceneObject()->AddComponent<engine::Text>());
    box->caption = engine::Ref<engine::Text>(MakeRect(root, "Caption")->GetSceneObject()->AddComponent<engine::Text>());
    for (int i = 0; i < 3; ++i) {
      RectTransform* slot = MakeRect(root, "Button" + std::to_string(i));
      box->buttons.emplace_back(slot->GetSceneObject()->AddComponent<engine::Button>());
      SceneObject* label = MakeRect(slot, "Label")->GetSceneObject();
      // Each label starts with its slot's own name, so a test can tell a label that was left alone
      // ("slot1") from one that was written.
      label->AddComponent<engine::Text>()->SetText("slot" + std::to_string(i));
      label->SetActive(false);  // labels are found when inactive too
    }
    return box;
  }
  static engine::Button* Slot(MessageBox* box, int i) { return box->buttons[static_cast<std::size_t>(i)].Get(); }
  // Reads the slot's own flag, not its state in the hierarchy, so the answer does not change when
  // the box itself is hidden.
  static bool Shown(MessageBox* box, int i) { return Slot(box, i)->GetSceneObject()->ActiveSelf(); }
  static std::string Label(MessageBox* box, int i) {
    // The true argument includes inactive children; without it the deactivated labels from MakeBox
    // would not be found.
    return Slot(box, i)->GetSceneObject()->GetComponentInChildren<engine::Text>(true)->GetText();
  }
  static int Listeners(MessageBox* box, int i) { return Slot(box, i)->GetOnClick()->ListenerCount(); }

  // The message box bundle: a box whose fields point into its own tree, three buttons with labels.
  void PackMessageBox() {
    const fs::path src = sources_.Path() / "system_messagebox";
    WriteText(src / "bundle.json", R"({"name": "system_messagebox.u3d"})");
    // The order of the buttons array sets the slot numbers: Ok is 0, No is 1, Help is 2. Paths
    // such as Row/Ok start at the box's own object, so renaming or moving a child means changing
    // its path too.
    WriteText(src / "system_messagebox.template.json", R"({"name": "MessageBox",
      "components": [{"type": "Vantor.UI.MessageBox", "fields": {
        "text": {"$object": "Text", "$component": "Text"}, "caption": {"$object": "Caption", "$component": "Text"},
        "buttons": [{"$object": "Row/Ok", "$component": "Button"}, {"$object": "Row/No", "$component": "Button"},
                    {"$object": "Row/Help", "$component": "Button"}],
        "buttonClose": {"$object": "Close", "$component": "Button"}}}],
      "children": [
        {"name": "Text", "components": [{"type": "Text"}]},
        {"name": "Caption", "components": [{"type": "Text"}]},
        {"name": "Close", "components": [{"type": "Button"}]},
        {"name": "Row", "children": [
          {"name": "Ok", "components": [{"type": "Button"}], "children": [{"name": "L", "components": [{"type": "Text"}]}]},
          {"name": "No", "components": [{"type": "Button"}], "children": [{"name": "L", "components": [{"type": "Text"}]}]},
          {"name": "Help", "components": [{"type": "Button"}], "children": [{"name": "L", "components": [{"type": "Text"}]}]}
        ]}]})");
    // Until this has run the loader has no bundle to find, and a static Show fails; the
    // failed-load test depends on that.
    Pack("system_messagebox");
  }
  // The loaded boxes in the World.
  std::vector<MessageBox*> LoadedBoxes() {
    std::vector<MessageBox*> boxes;
    for (SceneObject* root : World().RootObjects())
      if (auto* box = root->GetComponent<MessageBox>()) boxes.push_back(box);
    return boxes;
  }
  // Waits for the box's own flag as well as for the loader's queue. It also returns true after a
  // failed load, so callers check m_messageBox() separately.
  bool WaitLoad() { return RunUntil([] { return !MessageBox::m_isloading() && Vantor::Loader::ResourcesLoader::IsIdle(); }); }
};

TEST_F(MessageBoxTest, ContentsFillTheSlotsInOrder) {
  MessageBox* box = MakeBox();
  int ok = 0;
  int old = 0;
  Slot(box, 0)->GetOnClick()->AddListener([&] { ++old; });
  struct Case {
    const char* what;
    Buttons entries;
    std::vector<bool> shown;
    std::vector<std::string> labels;
    std::vector<int> listeners;
  };
  // The cases run in order on one box, and what one leaves behind is part of the next one's
  // expectation. An empty label keeps "slot1", and the null entry still shows "A" from the case
  // before it.
  const Case cases[] = {
      {"two entries hide the third slot",
       {Entry("OK", [&] { ++ok; }), Entry("", nullptr)},
       {true, true, false}, {"OK", "slot1", "slot2"}, {1, 0, 0}},
      {"three entries show it again",
       {Entry("A", nullptr), Entry("B", [&] { ++ok; }), Entry("C", [&] { ++ok; })},
       {true, true, true}, {"A", "B", "C"}, {0, 1, 1}},
      {"a null entry is a slot without label and action",
       {nullptr}, {true, false, false}, {"A", "B", "C"}, {0, 0, 0}},
      {"no entries hide every slot", {}, {false, false, false}, {"A", "B", "C"}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->ShowContent("body", "title", c.entries);
    EXPECT_EQ(box->text->GetText(), "body");
    EXPECT_EQ(box->caption->GetText(), "title");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Shown(box, i), c.shown[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(Label(box, i), c.labels[static_cast<std::size_t>(i)]) << i;
      // Listener counts are compared for shown slots only; the zeros listed for hidden slots are
      // placeholders that are not checked.
      if (Shown(box, i)) {
        EXPECT_EQ(Listeners(box, i), c.listeners[static_cast<std::size_t>(i)]) << i;
      }
    }
  }
  box->ShowContent("b", "t", Buttons{Entry("OK", [&] { ++ok; })});
  ok = 0;
  // The slot has been filled several times by now, so a count of exactly 1 shows that earlier
  // actions did not pile up on it.
  Slot(box, 0)->GetOnClick()->Invoke();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(old, 0) << "the slot's earlier listener was removed";
  EXPECT_TRUE(box->GetSceneObject()->ActiveSelf()) << "a click runs the action only; the box stays open";
}

TEST_F(MessageBoxTest, NoButtonArrayChangesOnlyTheTexts) {
  MessageBox* box = MakeBox();
  // Sets up one visible slot with a label and an action, so the later call has something it could
  // wrongly change.
  box->ShowContent("b", "t", Buttons{Entry("OK", [] {})});
  box->Hide();
  EXPECT_FALSE(box->GetSceneObject()->ActiveSelf());
  // nullopt means "leave the buttons alone", unlike an empty list, which hides them all. The call
  // still activates the hidden box.
  box->ShowContent("second", "caption", std::nullopt);
  EXPECT_TRUE(box->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(box->text->GetText(), "second");
  EXPECT_EQ((std::vector<bool>{Shown(box, 0), Shown(box, 1), Shown(box, 2)}), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Label(box, 0), "OK");
  EXPECT_EQ(Listeners(box, 0), 1);
}

TEST_F(MessageBoxTest, SixValueFormsDifferOnAMissingSecondAction) {
  MessageBox* box = MakeBox();
  // Same six values as the static call below; only the null second action makes the two forms
  // differ. Here the second button is dropped, while there it stays visible with its label and no
  // listener.
  box->ShowContent("b", "t", "Yes", [] {}, "No", nullptr);
  EXPECT_TRUE(Shown(box, 0));
  EXPECT_FALSE(Shown(box, 1)) << "the instance form leaves out a second button without action";

  PackMessageBox();
  MessageBox::Show("b", "t", "Yes", [] {}, "No", nullptr);
  ASSERT_TRUE(WaitLoad());
  MessageBox* loaded = MessageBox::m_messageBox().Get();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(Shown(loaded, 1)) << "the static form always shows two";
  EXPECT_EQ(Label(loaded, 1), "No");
  EXPECT_EQ(Listeners(loaded, 1), 0);
  // The static form passes on two entries, so the bundle's third slot, Help, is hidden.
  EXPECT_FALSE(Shown(loaded, 2));
}

TEST_F(MessageBoxTest, TwoShowsBeforeTheLoadShowTheFirstOnce) {
  PackMessageBox();
  int first = 0;
  MessageBox::Show("first", "one", "OK", [&] { ++first; });
  // Arrives while the first load is running, so it is dropped, not queued: neither its texts nor a
  // second box appear afterwards.
  MessageBox::Show("second", "two", "OK", [] {});
  EXPECT_TRUE(MessageBox::m_isloading());
  ASSERT_TRUE(WaitLoad());
  // Has to hold before the next lines read element 0 of the list.
  ASSERT_EQ(LoadedBoxes().size(), 1u);
  MessageBox* box = MessageBox::m_messageBox().Get();
  ASSERT_EQ(box, LoadedBoxes()[0]);
  EXPECT_EQ(box->text->GetText(), "first");
  EXPECT_EQ(box->caption->GetText(), "one");
  EXPECT_NE(box->buttonClose.Get(), nullptr);
  Slot(box, 0)->GetOnClick()->Invoke();
  EXPECT_EQ(first, 1);

  // Loaded: Show reuses the instance; Close deactivates it; Show activates it again.
  MessageBox::Close();
  EXPECT_FALSE(box->GetSceneObject()->ActiveSelf());
  // Without a button list the first call's slot stays as it was, and only the texts and the box's
  // active state change.
  MessageBox::Show("third", "three", std::nullopt);
  EXPECT_TRUE(box->GetSceneObject()->ActiveSelf());
  EXPECT_EQ(box->text->GetText(), "third");
  EXPECT_EQ(LoadedBoxes().size(), 1u);

  // Destroy forgets it; the next Show loads a new one.
  MessageBox::Destroy();
  // The destroyed box is looked for only after a frame has run. From here on the local box pointer
  // must not be used, which is why the last check goes through m_messageBox().
  Frame();
  EXPECT_TRUE(LoadedBoxes().empty());
  MessageBox::Show("fourth", "four", std::nullopt);
  ASSERT_TRUE(WaitLoad());
  ASSERT_EQ(LoadedBoxes().size(), 1u);
  EXPECT_EQ(MessageBox::m_messageBox()->text->GetText(), "fourth");
}

TEST_F(MessageBoxTest, AFailedLoadIsLoggedAndTheNextShowLoadsAgain) {
  vantor_test::LogCapture log;
  // Nothing has been packed yet, so this load fails. Its texts are not kept for later: the next
  // Show supplies its own.
  MessageBox::Show("lost", "t", "OK", [] {});
  ASSERT_TRUE(WaitLoad());
  // The flag must be cleared on failure too. If it stayed set, the next Show would be dropped as
  // if a load were still running.
  EXPECT_FALSE(MessageBox::m_isloading());
  EXPECT_EQ(MessageBox::m_messageBox().Get(), nullptr);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "MessageBox: could not load system_messagebox.u3d"), 1);

  PackMessageBox();
  MessageBox::Show("found", "t", "OK", [] {});
  ASSERT_TRUE(WaitLoad());
  ASSERT_NE(MessageBox::m_messageBox().Get(), nullptr);
  EXPECT_EQ(MessageBox::m_messageBox()->text->GetText(), "found");
}

TEST_F(MessageBoxTest, ActionsOfAClosedScriptStateAreNotListened) {
  PackMessageBox();
  // The entry is filled from Lua but held by the native side, so its label survives the script
  // state while its function does not. Scripts can set onClick but read it back as nil.
  Run(R"(
    clicks = 0
    local ok = Vantor.UI.MessageBoxButton()
    ok.btnText = "Retry"
    ok.onClick = function() clicks = clicks + 1 end
    assert(ok.onClick == nil, "the action reads as nil")
    Vantor.UI.MessageBox.Show("restart", "t", {ok})
  )");
  // The scripts restart while the box is loading.
  lua_.Stop();
  // The new state does not bring the old function back. The load carries on across the restart and
  // fills the slot with "Retry" but without a listener, so a click has no closed state to call
  // into.
  StartScripts();
  ASSERT_TRUE(WaitLoad());
  MessageBox* box = MessageBox::m_messageBox().Get();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(Shown(box, 0));
  EXPECT_EQ(Label(box, 0), "Retry");
  EXPECT_EQ(Listeners(box, 0), 0);
}

TEST_F(MessageBoxTest, ScriptsUseEveryMember) {
  PackMessageBox();
  // clicks is a global so that the later chunk can read it, while the local MB ends with this
  // chunk. The second Show comes during the load and is dropped, so "from lua" is what appears.
  Run(R"(
    local MB = Vantor.UI.MessageBox
    clicks = {}
    MB.Show("from lua", "caption", "One", function() clicks[#clicks + 1] = "one" end)
    MB.Show("dropped", "while loading", "x", nil, "y", nil)
  )");
  ASSERT_TRUE(WaitLoad());
  MessageBox* box = MessageBox::m_messageBox().Get();
  ASSERT_NE(box, nullptr);
  // Hands the loaded instance to the scripts, so the next chunk can check the members of the same
  // box that the static functions change.
  SetGlobal("box", engine::Ref<MessageBox>(box));
  // Lua counts from 1, so box.buttons[1] is slot 0 here. With a nil second action the static Show
  // keeps button 2 visible, while box:ShowContent hides it, the same difference as in the native
  // forms.
  Run(R"(
    assert(box.text.text == "from lua" and box.caption.text == "caption")
    assert(#box.buttons == 3 and box.buttonClose ~= nil)
    box.buttons[1].onClick:Invoke()
    assert(clicks[1] == "one")
    local MB = Vantor.UI.MessageBox
    MB.Show("two", "buttons", "A", function() clicks[#clicks + 1] = "a" end, "B", nil)
    assert(box.buttons[2].sceneObject.activeSelf and not box.buttons[3].sceneObject.activeSelf)
    local info = Vantor.UI.MessageBoxInfo()
    info.text = "t"; info.caption = "c"
    local b = Vantor.UI.MessageBoxButton()
    b.btnText = "Only"
    info.btns = {b}
    MB.Show(info.text, info.caption, info.btns)
    assert(not box.buttons[2].sceneObject.activeSelf and #info.btns == 1)
    box:ShowContent("instance", "form", "P", function() clicks[#clicks + 1] = "p" end, "Q", nil)
    assert(box.text.text == "instance" and not box.buttons[2].sceneObject.activeSelf)
    box:ShowContent("texts only", "kept", nil)
    box:Hide()
    assert(not box.sceneObject.activeSelf)
    MB.Show("again", "c", nil)
    assert(box.sceneObject.activeSelf and box.text.text == "again")
    MB.Close()
    assert(not box.sceneObject.activeSelf)
    MB.Destroy()
  )");
  // Runs a frame after the script's Destroy, so that both the object and the static reference are
  // seen to be gone.
  Frame();
  EXPECT_TRUE(LoadedBoxes().empty());
  EXPECT_EQ(MessageBox::m_messageBox().Get(), nullptr);
}

}  // namespace
}  // namespace view_ui_test
