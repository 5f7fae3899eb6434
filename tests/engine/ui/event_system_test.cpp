// The event system: input sequences into handler calls, the order of hits, selection, cancel and
// destroyed targets.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "event_test_support.h"

namespace ui_test {
namespace {

using engine::Rect;

const Rect kA{100, 100, 200, 100};  // x 100..300, y 100..200
const Rect kB{400, 100, 200, 100};  // x 400..600
// The centre of kA, as kBt is of kB. kNowhere lies outside both.
const Vector2 kAt{200, 150};
const Vector2 kBt{500, 150};
const Vector2 kNowhere{1000, 600};

// Declared ahead because the two types need each other: a case takes the fixture by reference, and
// the fixture has the case as its parameter type.
class EventSequenceTest;

// One row of the table: build sets up targets and recorders, push queues the input, and expected
// is the complete list of calls in order.
struct SequenceCase {
  const char* id;
  std::function<void(EventSequenceTest&)> build;  // targets and recorders
  std::function<void(engine::InputSystem&)> push;
  Calls expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SequenceCase. Failures then print the id instead of raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.id; }

// The using declarations make these inherited members public, because the lambdas in the table are
// not members of the fixture and could not reach them otherwise.
class EventSequenceTest : public EventTest, public ::testing::WithParamInterface<SequenceCase> {
 public:
  using EventTest::canvas_;
  using EventTest::MakeRect;
  using EventTest::MakeTarget;
  using EventTest::Record;
};

const std::vector<SequenceCase> kSequences = {
    {"TapClicks",
     [](EventSequenceTest& t) { t.Record<PressRecorder>(t.MakeTarget("A", kA)); },
     [](engine::InputSystem& in) { in.Tap(kAt); },
     {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
    {"ReleaseOnAnotherHandlerDoesNotClick",
     [](EventSequenceTest& t) {
       // The release happens over B, yet A gets the up, because A took the press. Neither gets a
       // click.
       t.Record<PressRecorder>(t.MakeTarget("A", kA));
       t.Record<PressRecorder>(t.MakeTarget("B", kB));
     },
     [](engine::InputSystem& in) { in.Drag(kAt, kBt, 1); },
     {"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}},
    {"EventsGoToTheNearestHandlerAboveTheHit",
     [](EventSequenceTest& t) {
       // The tap hits C, which has no recorder, so the calls go up to its parent P.
       RectTransform* parent = t.MakeRect(t.canvas_, "P", {10, 10});
       t.Record<PressRecorder>(parent);
       t.MakeTarget("C", kA, parent);
     },
     [](engine::InputSystem& in) { in.Tap(kAt); },
     {"P:enter", "P:down", "P:up", "P:click", "P:exit"}},
    {"TenPixelsStartNoDrag",
     [](EventSequenceTest& t) {
       // The move (6, 8) is exactly 10 long, which is not yet a drag, so the press ends in a
       // normal click.
       engine::Image* a = t.MakeTarget("A", kA);
       t.Record<PressRecorder>(a);
       t.Record<DragRecorder>(a);
     },
     [](engine::InputSystem& in) { in.Drag(kAt, kAt + Vector2{6, 8}, 1); },
     {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
    // A release on the pressed handler still clicks after its own drag.
    {"PastTenPixelsADragBegins",
     [](EventSequenceTest& t) {
       // The move (6, 8.1) is about 10.08 long, just past the limit that the case above stays on.
       engine::Image* a = t.MakeTarget("A", kA);
       t.Record<PressRecorder>(a);
       t.Record<DragRecorder>(a);
     },
     [](engine::InputSystem& in) { in.Drag(kAt, kAt + Vector2{6, 8.1f}, 1); },
     {"A:enter", "A:down", "A:beginDrag", "A:drag", "A:up", "A:click", "A:endDrag", "A:exit"}},
    {"ADragThatIsNotThePressTakesThePressAway",
     [](EventSequenceTest& t) {
       // The press belongs to Item and the drag to its parent List. Once the drag begins, Item
       // gets its up early and no click follows at the release. The pointer ends at y 180, still
       // inside Item, so the exit comes last.
       RectTransform* list = t.MakeRect(t.canvas_, "List", {10, 10});
       t.Record<DragRecorder>(list);
       t.Record<PressRecorder>(t.MakeTarget("Item", kA, list));
     },
     [](engine::InputSystem& in) { in.Drag(kAt, kAt + Vector2{0, 30}, 2); },
     {"Item:enter", "Item:down", "List:beginDrag", "Item:up", "List:drag", "List:drag", "List:endDrag", "Item:exit"}},
    {"ADragEndsWithADropOnWhatItIsReleasedOver",
     [](EventSequenceTest& t) {
       // A records drags alone and so shows no enter or exit. The drop on B comes before the end
       // of the drag on A.
       t.Record<DragRecorder>(t.MakeTarget("A", kA));
       engine::Image* b = t.MakeTarget("B", kB);
       t.Record<PressRecorder>(b);
       t.Record<DropRecorder>(b);
     },
     [](engine::InputSystem& in) { in.Drag(kAt, kBt, 2); },
     {"A:beginDrag", "A:drag", "B:enter", "A:drag", "B:drop", "A:endDrag", "B:exit"}},
    {"ACancelledTouchLetsGoWithoutAClick",
     [](EventSequenceTest& t) { t.Record<PressRecorder>(t.MakeTarget("A", kA)); },
     [](engine::InputSystem& in) {
       // The touch is cancelled where it began, a place where an ordinary release would have
       // clicked.
       in.PushTouch({0, engine::TouchPhase::Began, kAt});
       in.PushTouch({0, engine::TouchPhase::Canceled, kAt});
     },
     {"A:enter", "A:down", "A:up", "A:exit"}},
};

TEST_P(EventSequenceTest, GivesTheseHandlerCalls) {
  // The targets must exist before the input is run, and the calls are compared as a whole, so an
  // extra call fails just as a missing one does.
  GetParam().build(*this);
  GetParam().push(Input());
  RunInput();
  EXPECT_EQ(calls_, GetParam().expected);
}

// Names each test after its case. GoogleTest requires these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Input, EventSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<SequenceCase>& testCase) { return std::string(testCase.param.id); });

TEST_F(EventTest, ThePressedObjectIsNotCalledAgainOnceDestroyed) {
  engine::Image* a = MakeTarget("A", kA);
  Record<PressRecorder>(a);
  // The hold outlasts the single frame below, so the object is destroyed while it is still
  // pressed.
  Input().Hold(kAt, 1.0);
  Frame();
  EXPECT_EQ(calls_, (Calls{"A:enter", "A:down"}));
  World().Destroy(a->GetSceneObject());
  RunInput();
  // The rest of the hold is played out, but neither an up nor an exit may reach the destroyed
  // object.
  EXPECT_EQ(calls_, (Calls{"A:enter", "A:down"}));
}

// Destroys its own object in the middle of the call, while the event is still being delivered to
// that object's handlers.
class DestroyOnDown final : public engine::Component, public engine::PointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override {
    GetSceneObject()->GetWorld().DestroyImmediate(GetSceneObject());
  }
};

TEST_F(EventTest, AHandlerThatDestroysItsObjectStopsEveryLaterCallToIt) {
  engine::Image* a = MakeTarget("A", kA);
  a->GetSceneObject()->AddComponent<DestroyOnDown>();
  // The order of the components matters: a recorder added first could note the down before the
  // object is gone.
  Record<PressRecorder>(a);  // after the destroyer on the same object
  Input().Tap(kAt);
  RunInput();
  // The enter came before the press. The down, up, click and exit that a tap would otherwise give
  // are all missing.
  EXPECT_EQ(calls_, (Calls{"A:enter"}));
  EXPECT_TRUE(HitsAt(kAt).empty());
}

TEST_F(EventTest, APressSelectsTheNearestSelectableOrTriggerAboveIt) {
  engine::Image* a = MakeTarget("A", kA);
  auto* button = a->GetSceneObject()->AddComponent<engine::Button>();
  Record<SelectionRecorder>(a);
  RectTransform* panel = MakeRect(canvas_, "Panel", {10, 10});
  panel->GetSceneObject()->AddComponent<engine::EventTrigger>();
  Record<SelectionRecorder>(panel);
  // Has neither a selectable nor a trigger of its own, so a press on it selects Panel, the nearest
  // one above.
  MakeTarget("InPanel", kB, panel);

  // Runs a whole tap and returns the name of what is selected afterwards, or "none" when the
  // selection is empty.
  const auto tapAndSelected = [&](const Vector2& at) {
    Input().Tap(at);
    RunInput();
    SceneObject* selected = events_->GetCurrentSelectedGameObject();
    return selected ? selected->GetName() : std::string("none");
  };
  EXPECT_EQ(tapAndSelected(kAt), "A");
  EXPECT_EQ(tapAndSelected(kBt), "Panel");
  EXPECT_EQ(tapAndSelected(kNowhere), "none");
  // The tap on empty space has already cleared the selection, so "none" here means that a button
  // that is not interactable does not take it.
  button->SetInteractable(false);
  EXPECT_EQ(tapAndSelected(kAt), "none");
  // The old object is deselected before the new one is selected, and the last tap adds no call.
  EXPECT_EQ(calls_, (Calls{"A:select", "A:deselect", "Panel:select", "Panel:deselect"}));
}

TEST_F(EventTest, EscapeCancelsToTheSelectedObjectOnly) {
  engine::Image* a = MakeTarget("A", kA);
  a->GetSceneObject()->AddComponent<engine::Button>();
  Record<SelectionRecorder>(a);
  // Has a recorder but is not selected, so it must stay silent.
  Record<SelectionRecorder>(MakeTarget("B", kB));
  Input().PressKey(engine::KeyCode::Escape);
  RunInput();
  // With nothing selected, Escape reaches no handler.
  EXPECT_TRUE(calls_.empty());
  events_->SetSelectedGameObject(a->GetSceneObject());
  Input().PressKey(engine::KeyCode::Escape);
  RunInput();
  EXPECT_EQ(calls_, (Calls{"A:select", "A:cancel"}));
}

// Hit order: topmost first within a canvas, then between canvases.
class RefuseAll final : public engine::Component, public engine::RaycastFilter {
 public:
  // Refuses at any position, so a hit goes missing through the filter alone and not through where
  // the pointer is.
  bool IsRaycastLocationValid(const Vector2&, const engine::Camera*) const override { return false; }
};

TEST_F(EventTest, LaterSiblingsAndChildrenAreHitFirst) {
  engine::Image* back = MakeTarget("Back", kA);
  MakeTarget("Front", kA);
  // Made last but placed under Back, so the hierarchy and not the order of creation decides its
  // place.
  MakeTarget("Child", kA, back);
  // Back draws first, then its child, then Front.
  EXPECT_EQ(HitsAt(kAt), (std::vector<std::string>{"Front", "Child", "Back"}));
  EXPECT_TRUE(HitsAt(kNowhere).empty());
}

TEST_F(EventTest, OnlyRaycastTargetsThatEveryFilterAboveAcceptsAreHit) {
  RectTransform* panel = MakeRect(canvas_, "Panel", {10, 10});
  MakeTarget("Inside", kA, panel);
  engine::Image* quiet = MakeTarget("Quiet", kA);
  engine::Image* hidden = MakeTarget("Hidden", kA);
  // All three are hit at first, which shows that the changes below are what removes them.
  EXPECT_EQ(HitsAt(kAt), (std::vector<std::string>{"Hidden", "Quiet", "Inside"}));
  // Three different ways to drop out: a filter on the parent, a target switched off, and an
  // inactive object.
  auto* filter = panel->GetSceneObject()->AddComponent<RefuseAll>();
  quiet->SetRaycastTarget(false);
  hidden->GetSceneObject()->SetActive(false);
  EXPECT_TRUE(HitsAt(kAt).empty());
  // A disabled filter no longer counts, so Inside comes back while the other two stay out.
  filter->SetEnabled(false);
  EXPECT_EQ(HitsAt(kAt), (std::vector<std::string>{"Inside"}));
}

TEST_F(EventTest, CanvasesOrderHitsBySortingOrderThenOverlayThenCameraDepth) {
  // Full-screen targets on four canvases: this overlay one, a second overlay one, and two camera ones.
  const auto fill = [&](Canvas* canvas, const std::string& name) {
    // Adds a raycaster where the canvas has none yet, so calling this for canvas_ does not give it
    // a second one.
    if (!canvas->GetSceneObject()->GetComponent<engine::UIRaycaster>())
      canvas->GetSceneObject()->AddComponent<engine::UIRaycaster>();
    // Anchors from (0, 0) to (1, 1) with size (0, 0) stretch the target over the whole canvas, so
    // all of them lie under the one point tested.
    RectTransform* rect = MakeRect(canvas, name, {0, 0});
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->GetSceneObject()->AddComponent<engine::Image>();
  };
  fill(canvas_, "Overlay0");
  Canvas* overlay = MakeCanvas("Overlay");
  fill(overlay, "Overlay1");
  engine::Camera* near = MakeCamera({0, 0, -10}, "near");
  engine::Camera* far = MakeCamera({0, 0, -20}, "far");
  near->depth = 2;
  far->depth = 1;
  Canvas* high = MakeCanvas("High", Canvas::RenderMode::ScreenSpaceCamera, near);
  Canvas* low = MakeCanvas("Low", Canvas::RenderMode::ScreenSpaceCamera, far);
  high->SetPlaneDistance(5);
  low->SetPlaneDistance(5);
  fill(high, "CameraDepth2");
  fill(low, "CameraDepth1");
  // No frame runs in this test, so the canvases are brought up to date by hand before the hits are
  // taken.
  Canvas::ForceUpdateCanvases();
  // All sorting orders are equal: the overlays come first, the later one in front, and then the
  // cameras from the higher depth to the lower.
  EXPECT_EQ(HitsAt({667, 375}), (std::vector<std::string>{"Overlay1", "Overlay0", "CameraDepth2", "CameraDepth1"}));
  low->SetSortingOrder(3);
  canvas_->SetSortingOrder(1);
  // Sorting order outranks the rest: 3 puts a camera canvas in front of the overlays and 1
  // follows. At order 0 the overlay is again ahead of the camera canvas.
  EXPECT_EQ(HitsAt({667, 375}), (std::vector<std::string>{"CameraDepth1", "Overlay0", "Overlay1", "CameraDepth2"}));
}

TEST_F(EventTest, ANestedCanvasDrawnInItsParentsListTakesItsPlaceThere) {
  MakeTarget("First", kA);
  RectTransform* nested = MakeRect(canvas_, "Nested", {0, 0});
  nested->GetSceneObject()->AddComponent<Canvas>();
  nested->GetSceneObject()->AddComponent<engine::UIRaycaster>();
  MakeTarget("InNested", kA, nested);
  MakeTarget("Last", kA);
  // Without override sorting the nested target keeps its place among the siblings, behind Last and
  // in front of First.
  EXPECT_EQ(HitsAt(kAt), (std::vector<std::string>{"Last", "InNested", "First"}));
  // Override sorting with order 1 brings InNested to the front, whatever its place in the
  // hierarchy.
  nested->GetSceneObject()->GetComponent<Canvas>()->SetOverrideSorting(true);
  nested->GetSceneObject()->GetComponent<Canvas>()->SetSortingOrder(1);
  EXPECT_EQ(HitsAt(kAt), (std::vector<std::string>{"InNested", "Last", "First"}));
  // With a list of its own the nested canvas's graphics leave the parent's draw order.
  auto data = std::make_shared<engine::PointerEventData>(events_);
  data->position = kAt;
  std::vector<engine::RaycastResult> hits;
  events_->RaycastAll(*data, hits);
  ASSERT_EQ(hits.size(), 3u);
  // InNested is the first graphic in its own list, so its depth is 0. Last has depth 1, right
  // after First, because the nested graphic no longer takes a place between them.
  EXPECT_EQ(hits[0].depth, 0);
  EXPECT_EQ(hits[1].depth, 1);
  EXPECT_EQ(hits[1].sortingOrder, 0);
  EXPECT_EQ(hits[0].sortingOrder, 1);
}

TEST_F(EventTest, PointerDataKeepsThePressAndTheOverState) {
  Record<PressRecorder>(MakeTarget("A", kA));
  Input().Hold(kAt, 1.0);
  // One frame delivers the press but not the release, so the pointer is still down on A for the
  // checks below.
  Frame();
  EXPECT_TRUE(events_->IsPointerOverGameObject());
  // The held pointer has id 0. Id 1 has not touched anything and so is over nothing.
  EXPECT_TRUE(events_->IsPointerOverGameObject(0));
  EXPECT_FALSE(events_->IsPointerOverGameObject(1));
  RunInput();
  // Once the hold has ended, the pointer no longer counts as being over A.
  EXPECT_FALSE(events_->IsPointerOverGameObject());
  EXPECT_EQ(engine::EventSystem::Current(), events_);
}

}  // namespace
}  // namespace ui_test
