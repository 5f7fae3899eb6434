// Buttons and switches: TButton's change notices, each state switch by pointer state and the
// button's flags (tables), the text switch's warning, ButtonScale snapping back mid-press, the hover
// button's clamped drag and pressure readings, the teardowns that drop listeners, ButtonStyle's
// refresh, and the scripts' use of the buttons' members.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "view/text/t_text.h"
#include "view/text/t_text_style.h"
#include "view/text/t_text_style_manager.h"
#include "view/ui/button_style.h"
#include "view/ui/button_switches.h"
#include "view/ui/t_button.h"
#include "view/ui/t_hover_button.h"
#include "view/ui/t_value_controls.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using engine::Color;
using Vantor::View::TText;

// The tests build a control from these helpers and mostly call its pointer handlers directly with
// hand-made event data, so neither position nor overlap with other buttons matters. Only tests
// that push touches and then run input or a frame depend on where the control lies on screen.
class ButtonsTest : public ViewUiTest {
 protected:
  // A TButton over `screen` (pixels) with an image to colour.
  TButton* MakeButton(const std::string& name, const engine::Rect& screen = {100, 100, 200, 80}) {
    // The button goes on the image's own object, so a switch added there later can reach both
    // through that one object.
    engine::Image* face = MakeTarget(name, screen);
    return face->GetSceneObject()->AddComponent<TButton>();
  }
  // The event data is shared so that a call such as `*Pointer()` keeps it alive until the handler
  // returns. Handlers that ignore the position get the default, the origin.
  std::shared_ptr<engine::PointerEventData> Pointer(const Vector2& at = {}) {
    auto data = std::make_shared<engine::PointerEventData>(events_);
    data->position = at;
    return data;
  }
  // Four numbered text styles for the text switch.
  void MakeStyles() {
    // The text switch tests assign style ids from 1 to 4 and expect them back from the labels, so
    // a test that uses a higher id needs more entries here.
    auto* manager = World().CreateObject("styles")->AddComponent<Vantor::View::TTextStyleManager>();
    for (int i = 0; i < 4; ++i)
      manager->styles.emplace_back(World().CreateObject("style" + std::to_string(i))->AddComponent<Vantor::View::TTextStyle>());
  }
};

// The interactable flag raises its event only when the value differs from the current one, while
// the warning flag raises it on every set. From the starting state (interactable, no warning) the
// six calls therefore leave four entries.
TEST_F(ButtonsTest, InteractableNoticesOnlyChangesAndWarningNoticesEverySet) {
  TButton* button = MakeButton("b");
  std::vector<std::string> seen;
  // Both listeners write to one list, so the order of notices across the two events is checked as
  // well as their number.
  button->interactableChanged->AddListener([&](bool v) { seen.push_back(std::string("i") + (v ? "1" : "0")); });
  button->warningChanged->AddListener([&](bool v) { seen.push_back(std::string("w") + (v ? "1" : "0")); });
  button->SetInteractable(true);   // already true: nothing
  button->SetInteractable(false);
  button->SetInteractable(false);  // the same again: nothing
  button->SetWarning(false);       // unchanged, still raised
  button->SetWarning(true);
  button->SetWarning(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"i0", "w0", "w1", "w1"}));
  EXPECT_FALSE(button->IsInteractable());

  // From Lua, through the button's own properties (the base's flag is the same one).
  SetGlobal("b", engine::Ref<TButton>(button));
  // The C++ part left the button not interactable with its warning on, so each assignment here is
  // a real change and adds one entry, i1 and then w0.
  Run("b.interactable = true; b.warning = false; assert(b.interactable and not b.warning)");
  EXPECT_EQ(seen, (std::vector<std::string>{"i0", "w0", "w1", "w1", "i1", "w0"}));
}

TEST_F(ButtonsTest, ColorSwitchShowsEachStateWhileInteractableAndDisableOtherwise) {
  const Color normal{1, 0, 0, 1}, down{0, 1, 0, 1}, disable{0.5f, 0.5f, 0.5f, 1};
  struct Case {
    const char* what;
    bool interactable;
    const char* event;  // "down", "up", "exit", "enable"
    Color shown;
  };
  // For the interactable rows the event alone must produce the colour, since setting the flag to
  // true again raises no notice. For the disabled rows the colour is already the disabled one
  // before the event, and the event must leave it so: a press does not show green.
  const Case cases[] = {
      {"press", true, "down", down},
      {"release", true, "up", normal},
      {"leave", true, "exit", normal},
      {"enabled again", true, "enable", normal},
      {"a disabled button pressed", false, "down", disable},
      {"a disabled button released", false, "up", disable},
      {"a disabled button enabled", false, "enable", disable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TButton* button = MakeButton(c.what);
    // The switch is added before its target and colours are set, so what it did on being added
    // cannot account for the colour checked at the end.
    auto* sw = button->GetSceneObject()->AddComponent<ButtonColorSwitch>();
    sw->target = engine::Ref<engine::Graphic>(button->GetSceneObject()->GetComponent<engine::Image>());
    sw->normal = normal;
    sw->down = down;
    sw->disable = disable;
    button->SetInteractable(c.interactable);
    const std::string event = c.event;
    auto data = Pointer();
    if (event == "down") sw->OnPointerDown(*data);
    if (event == "up") sw->OnPointerUp(*data);
    if (event == "exit") sw->OnPointerExit(*data);
    if (event == "enable") {
      // The component is already enabled, so it is turned off first to make the second call a real
      // change that runs its enable step with the colours now in place.
      sw->SetEnabled(false);
      sw->SetEnabled(true);
    }
    EXPECT_EQ(sw->target->GetColor(), c.shown);
  }
}

// Both switches sit on one object and must react to the same notice, without any pointer event,
// until the end of the test sends real touches.
TEST_F(ButtonsTest, SwitchesFollowTheInteractableFlag) {
  MakeStyles();
  TButton* button = MakeButton("b");
  SceneObject* object = button->GetSceneObject();
  auto* colour = object->AddComponent<ButtonColorSwitch>();
  colour->target = engine::Ref<engine::Graphic>(object->GetComponent<engine::Image>());
  colour->normal = Color(1, 0, 0, 1);
  colour->disable = Color(0, 0, 1, 1);
  auto* label = MakeRect(object->GetComponent<engine::Image>(), "label")->GetSceneObject()->AddComponent<TText>();
  auto* styles = object->AddComponent<ButtonTextColorSwitch>();
  styles->target = engine::Ref<TText>(label);
  styles->normal = 1;
  styles->down = 2;
  styles->disable = 3;
  struct Case {
    bool interactable;
    Color colour;
    int style;
  };
  // The order starts with false because the button begins interactable: a first row of true would
  // raise no notice. As listed, each row flips the flag, and the last one shows that the disabled
  // look returns after the normal one.
  const Case cases[] = {{false, Color(0, 0, 1, 1), 3}, {true, Color(1, 0, 0, 1), 1}, {false, Color(0, 0, 1, 1), 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interactable);
    button->SetInteractable(c.interactable);
    EXPECT_EQ(colour->target->GetColor(), c.colour);
    EXPECT_EQ(label->fontStyleID, c.style);
  }
  // Through the event system: a press on the button shows the down style.
  button->SetInteractable(true);
  // The default button covers x 100 to 300 and y 100 to 180, so (200, 140) is its centre. The
  // button must be interactable again before this, or the press would leave style 3.
  engine::Input::PushTouch(0, engine::TouchPhase::Began, Vector2{200, 140});
  RunInput();
  EXPECT_EQ(label->fontStyleID, 2);
  // The release comes from the same finger at the same point, which ends the press and brings the
  // normal style back.
  engine::Input::PushTouch(0, engine::TouchPhase::Ended, Vector2{200, 140});
  RunInput();
  EXPECT_EQ(label->fontStyleID, 1);
}

// With a separate warning target, the warning changes only that label, and the main target keeps
// following the interactable flag. Without one, both share the main target, and there the disabled
// style wins over the warning.
TEST_F(ButtonsTest, TextSwitchWarningGoesToTheWarningTargetOrTheTarget) {
  MakeStyles();
  struct Case {
    const char* what;
    bool withWarningTarget;
    bool interactable;
    int targetOn, warningOn;    // styles while the warning is on
    int targetOff, warningOff;  // and after it turned off
  };
  // In the third row the target goes from 1 to 4 and back to 1. In the fourth it stays at 3
  // throughout, because the button is disabled. The -1 entries stand for a label that is not wired
  // up and are never compared.
  const Case cases[] = {
      {"warning target", true, true, 1, 4, 1, 2},
      {"warning target, disabled button", true, false, 3, 4, 3, 2},
      {"no warning target", false, true, 4, -1, 1, -1},
      {"no warning target, disabled button", false, false, 3, -1, 3, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TButton* button = MakeButton(c.what);
    SceneObject* object = button->GetSceneObject();
    object->SetActive(false);  // fields set before it wakes, as a template's are
    auto* target = MakeRect(button, "target")->GetSceneObject()->AddComponent<TText>();
    auto* warn = MakeRect(button, "warn")->GetSceneObject()->AddComponent<TText>();
    // Style 2 is set before the object wakes, so it is there to be remembered. It differs from the
    // normal, disabled and warning ids, so finding it at the end means the label's own style was
    // restored and not one of those.
    warn->fontStyleID = 2;
    auto* sw = object->AddComponent<ButtonTextColorSwitch>();
    sw->target = engine::Ref<TText>(target);
    if (c.withWarningTarget) sw->warningTarget = engine::Ref<TText>(warn);
    sw->normal = 1;
    sw->down = 2;
    sw->disable = 3;
    sw->warning = 4;
    object->SetActive(true);
    // The flag is set before the warning, so the disabled rows check a warning that arrives on a
    // button already disabled.
    button->SetInteractable(c.interactable);
    button->SetWarning(true);
    EXPECT_EQ(target->fontStyleID, c.targetOn);
    if (c.withWarningTarget) {
      EXPECT_EQ(warn->fontStyleID, c.warningOn);
    }
    button->SetWarning(false);
    EXPECT_EQ(target->fontStyleID, c.targetOff);
    if (c.withWarningTarget) {
      EXPECT_EQ(warn->fontStyleID, c.warningOff) << "the remembered style comes back";
    }
  }
}

TEST_F(ButtonsTest, ButtonScaleTweensAndSnapsBackWhenTheButtonTurnsOffMidPress) {
  TButton* button = MakeButton("b");
  auto* scale = button->GetSceneObject()->AddComponent<ButtonScale>();
  auto data = Pointer();
  scale->OnPointerDown(*data);
  Frame(30);  // 1 s at 30 fps: past the 0.4 s tween
  EXPECT_EQ(button->GetTransform()->GetLocalScale(), Vector3(1.1f, 1.1f, 1.1f));
  scale->OnPointerUp(*data);
  Frame(30);
  EXPECT_EQ(button->GetTransform()->GetLocalScale(), Vector3(1, 1, 1));

  scale->OnPointerDown(*data);
  // Three frames are about 0.1 s of the 0.4 s tween, so the scale is still on its way to 1.1 when
  // the button turns off. Waiting for the full second would test only a finished tween.
  Frame(3);
  button->SetInteractable(false);
  EXPECT_EQ(button->GetTransform()->GetLocalScale(), Vector3(1, 1, 1)) << "snapped back at once";
  // A tween that was still running would write the scale again during this second, so the check
  // after it covers more than the immediate snap back.
  Frame(30);
  EXPECT_EQ(button->GetTransform()->GetLocalScale(), Vector3(1, 1, 1)) << "the press's tween is gone";
  scale->OnPointerDown(*data);
  Frame(30);
  EXPECT_EQ(button->GetTransform()->GetLocalScale(), Vector3(1, 1, 1)) << "no tween while not interactable";
}

TEST_F(ButtonsTest, ImageSwitchShowsSpritesByNameAndFallsBackToNormal) {
  TButton* button = MakeButton("b");
  SceneObject* object = button->GetSceneObject();
  // The object stays inactive until the image and the normal sprite name are set, so the switch
  // first wakes with its fields filled in.
  object->SetActive(false);
  auto* image = MakeRect(button, "pic")->GetSceneObject()->AddComponent<Vantor::View::TImage>();
  auto* sw = object->AddComponent<ButtonImageSwitch>();
  sw->image = engine::Ref<Vantor::View::TImage>(image);
  sw->normal = "coin";
  object->SetActive(true);
  ImageExtension* ext = sw->ie.Get();
  ASSERT_NE(ext, nullptr) << "made on first use";
  EXPECT_EQ(ext->relativeImage.Get(), image);
  struct Case {
    const char* down;
    const char* disable;
    bool interactable;
    const char* shown;
  };
  // An empty name falls back to the normal sprite. In the third row the disabled name is empty, so
  // the result is "coin" and not the pressed "gem". The rows share one button, so the interactable
  // flag carries over from row to row and is set again in each.
  const Case cases[] = {{"", "", true, "coin"}, {"gem", "", true, "gem"}, {"gem", "", false, "coin"}, {"gem", "grey", false, "grey"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    sw->down = c.down;
    sw->disable = c.disable;
    button->SetInteractable(c.interactable);
    auto data = Pointer();
    // The press is sent in the disabled rows too, where it must show the disabled sprite or its
    // fallback.
    sw->OnPointerDown(*data);
    EXPECT_EQ(ext->GetSpriteName(), c.shown);
  }
}

TEST_F(ButtonsTest, HoverButtonDragStaysInsideTheCanvasAndSkipsTheClick) {
  TButton* plain = MakeButton("plain");
  plain->GetSceneObject()->SetActive(false);
  RectTransform* rect = MakeRect(canvas_, "hover", Vector2{100, 60});
  auto* hover = rect->GetSceneObject()->AddComponent<THoverButton>();
  int clicks = 0;
  hover->GetOnClick()->AddListener([&] { ++clicks; });
  Frame();
  const Vector2 canvasSize = hover->canvas_rt->GetSizeDelta();
  struct Case {
    Vector2 screen;
    Vector2 anchored;
  };
  // Anchored positions count from the canvas centre, so a pointer 100 right of and 50 above the
  // centre gives (100, 50). The limits are half the canvas less half the button: 50 of its width
  // of 100 and 30 of its height of 60. The whole button therefore stays inside, not just its
  // centre.
  const float halfW = canvasSize.x * 0.5f, halfH = canvasSize.y * 0.5f;
  const Case cases[] = {
      {{halfW + 100, halfH + 50}, {100, 50}},
      {{canvasSize.x + 500, halfH}, {halfW - 50, 0}},
      {{-500, -500}, {-(halfW - 50), -(halfH - 30)}},
  };
  // One begin covers all three drags and stays in force until the end call below, which is what
  // makes the first click count as part of a drag.
  hover->OnBeginDrag(*Pointer());
  for (const Case& c : cases) {
    hover->OnDrag(*Pointer(c.screen));
    EXPECT_EQ(rect->GetAnchoredPosition(), c.anchored);
  }
  hover->OnPointerClick(*Pointer());
  EXPECT_EQ(clicks, 0) << "a click during a drag is not passed on";
  hover->OnEndDrag(*Pointer());
  hover->OnPointerClick(*Pointer());
  EXPECT_EQ(clicks, 1);

  // The same handlers from Lua.
  SetGlobal("hover", engine::Ref<THoverButton>(hover));
  // This script repeats the sequence with one event object. Its click during the drag is skipped
  // and the one after it counts, taking the total from 1 to 2, and the far-off position is clamped
  // as in the last table row.
  Run(R"(
    local e = PointerEventData(EventSystem.current)
    hover:OnBeginDrag(e)
    e.position = Vector2(-500, -500)
    hover:OnDrag(e)
    hover:OnPointerClick(e)
    hover:OnEndDrag(e)
    hover:OnPointerClick(e)
  )");
  EXPECT_EQ(rect->GetAnchoredPosition(), cases[2].anchored);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonsTest, HoverButtonReportsPressureFromLua) {
  RectTransform* rect = MakeRect(canvas_, "hover", Vector2{200, 200});
  // The later touch at (300, 300) lands on the button at this position, while (900, 700) is
  // several button widths away.
  rect->SetPosition({300, 300, 0});
  auto* hover = rect->GetSceneObject()->AddComponent<THoverButton>();
  engine::Input::SetTouchPressureSupported(true);
  SetGlobal("hover", engine::Ref<THoverButton>(hover));
  // The two callbacks can be assigned from a script but not read back: the property gives nil even
  // right after it was set.
  Run(R"(
    readings, restores = {}, 0
    hover.pressureChange = function(v) readings[#readings + 1] = v end
    hover.restoreEvent = function() restores = restores + 1 end
    assert(hover.pressureChange == nil, "set only")
  )");
  struct Case {
    float pressure;
    double reading;
  };
  // The expected readings equal the pressure divided by 0.8 and capped at 1: 0.5 gives 0.625, 0.8
  // gives 1, and 1.0 would give 1.25 but stays at 1.
  const Case cases[] = {{0.5f, 0.625}, {0.8f, 1.0}, {1.0f, 1.0}, {0.0f, 0.0}};
  // The press comes before the touches and moves the status to 1, the state in which the frames
  // below report readings.
  Run("e = PointerEventData(EventSystem.current); e.position = Vector2(300, 300); hover:OnPointerDown(e)");
  EXPECT_EQ(hover->status, 1);
  engine::TouchPhase phase = engine::TouchPhase::Began;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressure);
    // The list is emptied for each row, so a count of one means exactly one reading per frame.
    Run("readings = {}");
    engine::Input::PushTouch(0, phase, Vector2{300, 300}, c.pressure, 1.0f);
    // Finger 0 begins once and then only moves, so all the rows belong to a single continuous
    // touch.
    phase = engine::TouchPhase::Moved;
    Frame();
    EXPECT_EQ(Eval("#readings"), "1");
    EXPECT_NEAR(std::stod(Eval("readings[1]")), c.reading, 1e-6);
  }
  Run("readings = {}");
  engine::Input::PushTouch(0, engine::TouchPhase::Moved, Vector2{900, 700}, 0.5f, 1.0f);
  Frame();
  EXPECT_EQ(Eval("#readings"), "0") << "a touch outside the button reports nothing";
  Run("hover:OnPointerUp(e)");
  EXPECT_EQ(hover->status, 0);
  // Leaving the button ends the press just as a release does. Together with the release above,
  // this makes the two restore calls counted below.
  Run("hover:OnPointerDown(e); hover:OnPointerExit(e)");
  EXPECT_EQ(hover->status, 0);
  EXPECT_EQ(Eval("restores"), "2");
  // Pressure support is set on the input class and not on the button, so it is switched off again
  // to keep it from carrying over into other tests.
  engine::Input::SetTouchPressureSupported(false);
}

TEST_F(ButtonsTest, TeardownsDropTheirListeners) {
  TButton* button = MakeButton("b");
  auto* slider = MakeRect(canvas_, "s")->GetSceneObject()->AddComponent<TSlider>();
  auto* toggle = MakeRect(canvas_, "t")->GetSceneObject()->AddComponent<TToggle>();
  // The events are fetched before the controls are destroyed, so that their listener counts can
  // still be read afterwards. Each control gets one Lua listener, which makes three.
  auto click = button->GetOnClick();
  auto value = slider->GetOnValueChanged();
  auto flag = toggle->GetOnValueChanged();
  SetGlobal("b", engine::Ref<TButton>(button));
  SetGlobal("s", engine::Ref<TSlider>(slider));
  SetGlobal("t", engine::Ref<TToggle>(toggle));
  Run(R"(
    b.onClick:AddListener(function() end)
    s.onValueChanged:AddListener(function(v) end)
    t.onValueChanged:AddListener(function(v) end)
  )");
  EXPECT_EQ(click->ListenerCount() + value->ListenerCount() + flag->ListenerCount(), 3);
  for (engine::Component* c : std::vector<engine::Component*>{button, slider, toggle}) World().Destroy(c->GetSceneObject());
  // A frame runs before the counts are read again, so destruction that waits for the end of a
  // frame has also taken place.
  Frame();
  EXPECT_EQ(click->ListenerCount() + value->ListenerCount() + flag->ListenerCount(), 0);
}

TEST_F(ButtonsTest, ButtonStyleRefreshesItsTextsWhenTheValueMoves) {
  RectTransform* root = MakeRect(canvas_, "styled");
  auto* text = MakeRect(root, "label")->GetSceneObject()->AddComponent<engine::Text>();
  auto* style = root->GetSceneObject()->AddComponent<ButtonStyle>();
  Frame();
  ASSERT_EQ(style->texts.size(), 1u) << "filled with the texts below it at start";
  // The version is taken after the first frame, so building the mesh for the first time does not
  // pass for a refresh.
  const auto before = text->MeshVersion();
  style->colorChanged = 0.5f;
  Frame();
  EXPECT_GT(text->MeshVersion(), before);
  // The value stays at 0.5 from here on, so the second frame shows that a refresh needs a change
  // and not just a value other than the initial one.
  const auto after = text->MeshVersion();
  Frame();
  EXPECT_EQ(text->MeshVersion(), after) << "no refresh while the value stays";
}

}  // namespace
}  // namespace view_ui_test
