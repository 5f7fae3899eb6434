// UI layout: the size fitter in each mode, the priority rules of a rectangle's sizes, the order of a
// rebuild over nested elements, and one rebuild a frame however often a layout is marked.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/size_fitter.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

using engine::LayoutElement;
using engine::LayoutRebuilder;
using engine::LayoutUtility;
using engine::SizeFitter;
using Axis = RectTransform::Axis;
using Edge = RectTransform::Edge;
using FitMode = SizeFitter::FitMode;

// A vertical stack for the tests, and a log of the layout calls it gets. Its answers: the widest
// child's preferred width and the sum of the children's preferred heights (a leaf answers its own
// leafSize); it stacks its active children from its top edge, each at its preferred height and at
// the stack's width.
class StackProbe final : public engine::Component, public engine::ILayoutElement, public engine::ILayoutGroup {
 public:
  // This name appears in the error text that the throwing-call test expects.
  const char* TypeName() const override { return "StackProbe"; }
  // Not owned. Probes of one test share the list, so it shows the order of calls across objects;
  // when null, the calls are still counted.
  std::vector<std::string>* calls = nullptr;
  Vector2 leafSize;
  bool throwOnCalculate = false;
  // Runs inside SetLayoutHorizontal before the children are placed, which lets a test act in the
  // middle of a layout step.
  std::function<void()> onSetHorizontal;
  // The stack's own height when its SetLayoutVertical ran.
  float heightAtSetVertical = -1;

  void CalculateLayoutInputHorizontal() override {
    // Recorded before the throw, so a failing call still shows in the list and the count.
    Record("calcH");
    if (throwOnCalculate) throw std::runtime_error("probe refuses");
    // With children the maximum starts from 0 and leafSize is ignored. Children must have been
    // calculated already, since their stored answers are read here: leaves 50 and 70 wide give 70.
    preferred_.x = Children().empty() ? leafSize.x : 0;
    for (RectTransform* child : Children()) preferred_.x = std::max(preferred_.x, LayoutUtility::GetPreferredSize(*child, Axis::Horizontal));
  }
  void CalculateLayoutInputVertical() override {
    Record("calcV");
    // Heights add up where widths take the maximum: leaves 10 and 20 high give 30.
    preferred_.y = Children().empty() ? leafSize.y : 0;
    for (RectTransform* child : Children()) preferred_.y += LayoutUtility::GetPreferredSize(*child, Axis::Vertical);
  }
  void SetLayoutHorizontal() override {
    Record("setH");
    if (onSetHorizontal) onSetHorizontal();
    // The width handed down is the one this rectangle has now, not its preferred width, so the
    // parent must have set this rectangle first.
    for (RectTransform* child : Children()) child->SetInsetAndSizeFromParentEdge(Edge::Left, 0, Own().GetRect().width);
  }
  void SetLayoutVertical() override {
    Record("setV");
    // Read before the children are placed, so it shows whether a fitter on the same object had
    // already sized it.
    heightAtSetVertical = Own().GetRect().height;
    float top = 0;
    for (RectTransform* child : Children()) {
      // top is the running sum of the heights placed so far: after a child of 30 and one of 0, the
      // next starts 30 below the top edge.
      const float height = LayoutUtility::GetPreferredSize(*child, Axis::Vertical);
      child->SetInsetAndSizeFromParentEdge(Edge::Top, top, height);
      top += height;
    }
  }
  // A negative answer means no say. The probe answers preferred sizes alone and leaves min and
  // flexible to others.
  float GetMinWidth() const override { return -1; }
  float GetPreferredWidth() const override { return preferred_.x; }
  float GetFlexibleWidth() const override { return -1; }
  float GetMinHeight() const override { return -1; }
  float GetPreferredHeight() const override { return preferred_.y; }
  float GetFlexibleHeight() const override { return -1; }
  // Below the default 1 of AddElement, so a LayoutElement on the same object would overrule the
  // probe where it has an answer.
  int GetLayoutPriority() const override { return 0; }

  // Looking up a pass that never ran inserts a count of 0, which is why the map is mutable.
  int CallCount(const std::string& pass) const { return calls_[pass]; }

 private:
  // Dereferenced without a check: a probe must sit on an object that has a RectTransform.
  RectTransform& Own() const { return *RectTransform::Of(this); }
  // Collected anew on each call, so children added, removed or switched off between passes are
  // taken into account. Inactive ones neither add size nor get placed.
  std::vector<RectTransform*> Children() const {
    std::vector<RectTransform*> out;
    for (engine::Transform* t : Own().Children())
      if (t->GetSceneObject()->ActiveInHierarchy()) out.push_back(RectTransform::Of(t->GetSceneObject()));
    return out;
  }
  void Record(const std::string& pass) {
    ++calls_[pass];
    if (calls) calls->push_back(pass + " " + GetName());
  }

  // Filled one axis at a time by the calculate passes and read by the getters, so answers keep
  // their last value until the next calculation.
  Vector2 preferred_;
  mutable std::map<std::string, int> calls_;
};

class LayoutTest : public UiTest {
 protected:
  // A root UI object of the default size 100 x 100.
  RectTransform* MakeRoot(const std::string& name) { return RectTransform::Of(RectTransform::CreateObject(World(), name)); }
  RectTransform* MakeChild(RectTransform* parent, const std::string& name) {
    return RectTransform::Of(RectTransform::CreateObject(World(), name, parent));
  }
  // Connects the probe to the fixture's shared call list. leafSize matters while the object has no
  // active children.
  StackProbe* AddProbe(RectTransform* rect, Vector2 leafSize = {}) {
    auto* probe = rect->GetSceneObject()->AddComponent<StackProbe>();
    probe->calls = &calls_;
    probe->leafSize = leafSize;
    return probe;
  }
  static SizeFitter* AddFitter(RectTransform* rect, FitMode horizontal, FitMode vertical) {
    auto* fitter = rect->GetSceneObject()->AddComponent<SizeFitter>();
    fitter->SetHorizontalFit(horizontal);
    fitter->SetVerticalFit(vertical);
    return fitter;
  }
  // A value of -1 leaves that property without a say. The default priority 1 ranks above the
  // probes' 0.
  static LayoutElement* AddElement(RectTransform* rect, Vector2 min, Vector2 preferred, int priority = 1) {
    auto* element = rect->GetSceneObject()->AddComponent<LayoutElement>();
    element->SetMinWidth(min.x);
    element->SetMinHeight(min.y);
    element->SetPreferredWidth(preferred.x);
    element->SetPreferredHeight(preferred.y);
    element->SetLayoutPriority(priority);
    return element;
  }

  std::vector<std::string> calls_;
};

TEST_F(LayoutTest, TheFitterSizesEachAxisByItsMode) {
  struct Case {
    const char* name;
    FitMode horizontal;
    FitMode vertical;
    bool stretched;  // anchored across a 300 x 200 parent: the size is set keeping the anchors
    Vector2 expectedSize;
  };
  // A value that matches no mode must leave the size alone, as Unconstrained does.
  const FitMode unknown = static_cast<FitMode>(7);
  // The element below answers min 40 x 30 and preferred 120 x 90, and a new rectangle is 100 x
  // 100. So PreferredSize across and MinSize down give 120 x 30, and an unconstrained axis keeps
  // 100.
  const std::vector<Case> cases = {
      {"none", FitMode::Unconstrained, FitMode::Unconstrained, false, {100, 100}},
      {"min width", FitMode::MinSize, FitMode::Unconstrained, false, {40, 100}},
      {"preferred width, min height", FitMode::PreferredSize, FitMode::MinSize, false, {120, 30}},
      {"preferred height", FitMode::Unconstrained, FitMode::PreferredSize, false, {100, 90}},
      {"stretched", FitMode::PreferredSize, FitMode::MinSize, true, {120, 30}},
      {"unknown mode", unknown, unknown, false, {100, 100}},
  };
  for (const Case& c : cases) {
    RectTransform* parent = MakeRoot(std::string("parent ") + c.name);
    parent->SetSizeDelta({300, 200});
    RectTransform* rect = MakeChild(parent, c.name);
    // Anchors at the parent's corners with a zero size delta make the rectangle start at the
    // parent's 300 x 200, so the fitter has to shrink it on both axes.
    if (c.stretched) {
      rect->SetAnchorMin({0, 0});
      rect->SetAnchorMax({1, 1});
      rect->SetSizeDelta({0, 0});
    }
    AddElement(rect, {40, 30}, {120, 90});
    AddFitter(rect, c.horizontal, c.vertical);
    Frame();
    EXPECT_EQ(rect->GetRect().size(), c.expectedSize) << c.name;
    if (c.stretched) {
      // The right size could also be reached by collapsing the anchors, so they are checked on
      // their own.
      EXPECT_EQ(rect->GetAnchorMin(), Vector2(0, 0)) << c.name;
      EXPECT_EQ(rect->GetAnchorMax(), Vector2(1, 1)) << c.name;
    }
  }
}

TEST_F(LayoutTest, TheFitterFollowsItsElementsFromFrameToFrame) {
  RectTransform* rect = MakeRoot("label");
  LayoutElement* element = AddElement(rect, {-1, -1}, {120, 90});
  AddFitter(rect, FitMode::PreferredSize, FitMode::PreferredSize);
  Frame();
  EXPECT_EQ(rect->GetRect().size(), Vector2(120, 90));

  element->SetPreferredWidth(150);
  EXPECT_EQ(rect->GetRect().width, 120) << "the size changes in the frame's layout step, not at once";
  Frame();
  EXPECT_EQ(rect->GetRect().size(), Vector2(150, 90));

  // A disabled element has no say: with none left, the preferred size is 0.
  element->SetEnabled(false);
  // Disabling the element is enough to have the fitter run again; no mark is made by hand.
  Frame();
  EXPECT_EQ(rect->GetRect().size(), Vector2(0, 0));
}

TEST_F(LayoutTest, TheHighestPriorityWithASayDecidesAndTheLargestAnswerAmongItWins) {
  // One LayoutElement to add, with its width answers; the rows list them in the order they are
  // added.
  struct Answer {
    int priority;
    float min;
    float preferred;
    bool enabled = true;
  };
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    float expectedMin;
    float expectedPreferred;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Min and preferred are decided separately. With equal priorities, answers 20/80 and 30/60 give
  // min 30 from one element and preferred 80 from the other. A preferred 10 under a min of 40 is
  // raised to 40.
  const std::vector<Case> cases = {
      {"no elements", {}, 0, 0},
      {"one element", {{1, 40, 120}}, 40, 120},
      {"higher priority wins though smaller", {{0, 50, 200}, {1, 20, 80}}, 20, 80},
      {"higher priority wins when added later", {{1, 20, 80}, {2, 10, 30}}, 10, 30},
      {"a lower priority added later has no say", {{1, 20, 80}, {0, 50, 200}}, 20, 80},
      {"equal priority: the largest", {{1, 20, 80}, {1, 30, 60}}, 30, 80},
      {"no say falls back to a lower priority", {{0, 50, 200}, {1, -1, -1}}, 50, 200},
      {"each property on its own", {{0, 50, 200}, {1, -1, 80}}, 50, 80},
      {"a disabled element has no say", {{2, 20, 80, false}, {0, 50, 200}}, 50, 200},
      {"preferred is at least min", {{1, 40, 10}}, 40, 40},
      {"non-finite answers have no say", {{1, nan, inf}, {0, 5, 6}}, 5, 6},
  };
  for (const Case& c : cases) {
    RectTransform* rect = MakeRoot(c.name);
    // Both heights are 0, so the vertical check below would catch a width answer that strayed into
    // the other axis.
    for (const Answer& a : c.answers) AddElement(rect, {a.min, 0}, {a.preferred, 0}, a.priority)->SetEnabled(a.enabled);
    // The utility is asked directly, with no frame run: it reads the elements as they stand and
    // needs no rebuild.
    EXPECT_EQ(LayoutUtility::GetMinSize(*rect, Axis::Horizontal), c.expectedMin) << c.name;
    EXPECT_EQ(LayoutUtility::GetPreferredSize(*rect, Axis::Horizontal), c.expectedPreferred) << c.name;
    EXPECT_EQ(LayoutUtility::GetPreferredSize(*rect, Axis::Vertical), 0) << c.name;
  }
}

// root: stack + fitter
//   a: stack
//     a1: leaf 50 x 10
//     a2: leaf 70 x 20
//   plain: no layout part
//     hidden: leaf (a root of its own, never marked)
//   b: leaf 40 x 30
TEST_F(LayoutTest, ARebuildCalculatesChildrenFirstAndSetsParentsFirstHorizontallyFirst) {
  RectTransform* root = MakeRoot("root");
  StackProbe* rootStack = AddProbe(root);
  AddFitter(root, FitMode::PreferredSize, FitMode::PreferredSize);
  RectTransform* a = MakeChild(root, "a");
  AddProbe(a);
  RectTransform* a1 = MakeChild(a, "a1");
  AddProbe(a1, {50, 10});
  RectTransform* a2 = MakeChild(a, "a2");
  AddProbe(a2, {70, 20});
  RectTransform* plain = MakeChild(root, "plain");
  AddProbe(MakeChild(plain, "hidden"), {1, 1});
  RectTransform* b = MakeChild(root, "b");
  AddProbe(b, {40, 30});
  // Drops whatever the setup recorded, so the list holds the calls of the one rebuild below.
  calls_.clear();

  LayoutRebuilder::MarkLayoutForRebuild(a1);  // a leaf below groups: the outermost group is rebuilt
  Frame();

  // The horizontal axis is finished for the whole tree before the vertical one starts, so heights
  // can depend on final widths. "hidden" is missing because plain, which has no layout part, cuts
  // it off from the root's layout.
  const std::vector<std::string> expected = {
      "calcH a1", "calcH a2", "calcH a", "calcH b", "calcH root",  //
      "setH root", "setH a", "setH a1", "setH a2", "setH b",       //
      "calcV a1", "calcV a2", "calcV a", "calcV b", "calcV root",  //
      "setV root", "setV a", "setV a1", "setV a2", "setV b",
  };
  EXPECT_EQ(calls_, expected);
  // The root's answers were made from its children's, so they were calculated first.
  EXPECT_EQ(root->GetRect().size(), Vector2(70, 60));
  EXPECT_EQ(rootStack->heightAtSetVertical, 60) << "the fitter (a self controller) sizes the object before its group";
  // Set from the top down: each stack shared out the width it had just been given.
  EXPECT_EQ(a->GetRect().size(), Vector2(70, 30));
  // The leaf asked for 70 x 20 and is placed below a1, which is 10 high. Its centre is therefore
  // 35 from the left and 10 + 10 = 20 below the top, hence (35, -20).
  EXPECT_EQ(a2->GetRect().size(), Vector2(70, 20));
  EXPECT_EQ(a2->GetAnchoredPosition(), Vector2(35, -20));
  // The centre of b is half its height of 30 below its top edge at 30, so y is -(30 + 15) = -45.
  EXPECT_EQ(b->GetAnchoredPosition(), Vector2(35, -45));  // below a (30) and plain (no answers: 0)
}

TEST_F(LayoutTest, ALayoutIsRebuiltOnceAFrameHoweverOftenItIsMarked) {
  RectTransform* root = MakeRoot("root");
  StackProbe* stack = AddProbe(root);
  AddFitter(root, FitMode::PreferredSize, FitMode::PreferredSize);
  RectTransform* item = MakeChild(root, "item");
  LayoutElement* element = AddElement(item, {-1, -1}, {10, 10});
  Frame();
  // The baseline: the setup made several changes, yet the first frame rebuilt once. The counts of
  // 2 below are this one plus one more.
  ASSERT_EQ(stack->CallCount("calcH"), 1);

  // Sets 20, 30, 40, 50 and 60 in turn. These changes and the marks on root and item all lead to
  // the same layout root, and the last height is the one laid out.
  for (float height = 20; height <= 60; height += 10) element->SetPreferredHeight(height);
  for (int i = 0; i < 3; ++i) LayoutRebuilder::MarkLayoutForRebuild(root);
  LayoutRebuilder::MarkLayoutForRebuild(item);
  Frame();
  EXPECT_EQ(stack->CallCount("calcH"), 2);
  EXPECT_EQ(stack->CallCount("setV"), 2);
  EXPECT_EQ(root->GetRect().height, 60);

  // The fitter resized its own rectangle during the rebuild: that mark was covered by the rebuild.
  Frame(3);
  // Three idle frames must add nothing. If the fitter's own resize counted as a new mark, the
  // layout would be rebuilt again frame after frame.
  EXPECT_EQ(stack->CallCount("calcH"), 2);
  EXPECT_EQ(stack->CallCount("setV"), 2);
}

TEST_F(LayoutTest, AMarkMadeDuringTheLayoutStepWaitsAFrameUnlessItsRootIsStillDue) {
  struct Case {
    const char* name;
    bool otherMarkedBeforeTheFrame;
    int otherRebuildsInThatFrame;
    int otherRebuildsInTheNext;
  };
  // In both rows other is rebuilt once in total; what differs is the frame. A mark made while
  // other is still due adds no second rebuild, and otherwise it is kept for the next frame.
  const std::vector<Case> cases = {
      {"not marked before: waits", false, 0, 1},
      {"marked before and waiting behind: covered", true, 1, 0},
  };
  for (const Case& c : cases) {
    RectTransform* first = MakeRoot(std::string("first ") + c.name);
    StackProbe* firstStack = AddProbe(first);
    // A root at depth 1 comes after one at depth 0, whatever the order of the marks.
    RectTransform* other = MakeChild(MakeRoot("holder"), std::string("other ") + c.name);
    StackProbe* otherStack = AddProbe(other);
    // Settles any marks left by the setup, so that the count taken next is a clean starting point.
    Frame();
    const int otherBefore = otherStack->CallCount("calcH");
    // The hook marks other while first is being laid out, that is, in the middle of the layout
    // step.
    firstStack->onSetHorizontal = [other] { LayoutRebuilder::MarkLayoutForRebuild(other); };

    // Marked before first on purpose: depth decides the order, so other is still waiting when the
    // hook runs.
    if (c.otherMarkedBeforeTheFrame) LayoutRebuilder::MarkLayoutForRebuild(other);
    LayoutRebuilder::MarkLayoutForRebuild(first);
    Frame();
    // Removed so that a later rebuild of first could not mark other again and disturb the counts.
    firstStack->onSetHorizontal = nullptr;
    EXPECT_EQ(otherStack->CallCount("calcH") - otherBefore, c.otherRebuildsInThatFrame) << c.name;
    Frame();
    EXPECT_EQ(otherStack->CallCount("calcH") - otherBefore, c.otherRebuildsInThatFrame + c.otherRebuildsInTheNext)
        << c.name;
  }
}

TEST_F(LayoutTest, ARectangleWithoutALayoutIsNotRebuiltAndADestroyedRootIsDropped) {
  // An element alone: nothing controls the rectangle, so its mark does nothing.
  RectTransform* lone = MakeRoot("lone");
  // The probe sits below lone, not on it, so a call recorded here would mean that the mark had
  // wrongly started a rebuild.
  AddProbe(MakeChild(lone, "below"));
  AddElement(lone, {1, 1}, {2, 2});
  LayoutRebuilder::MarkLayoutForRebuild(lone);

  RectTransform* doomed = MakeRoot("doomed");
  AddProbe(MakeChild(doomed, "doomed child"));
  AddProbe(doomed);
  LayoutRebuilder::MarkLayoutForRebuild(doomed);
  // The mark is already queued when its object goes away, so the layout step has to notice that
  // this root no longer exists.
  World().DestroyImmediate(doomed->GetSceneObject());
  LayoutRebuilder::MarkLayoutForRebuild(nullptr);
  Frame();
  // The list was not cleared after the setup, so it must have stayed empty through the whole test,
  // including the null mark.
  EXPECT_EQ(calls_, std::vector<std::string>{});
  EXPECT_EQ(log_.CountErrors(), 0u);
}

TEST_F(LayoutTest, AThrowingLayoutCallIsLoggedAndTheRebuildGoesOn) {
  RectTransform* root = MakeRoot("root");
  AddProbe(root);
  AddFitter(root, FitMode::PreferredSize, FitMode::PreferredSize);
  RectTransform* broken = MakeChild(root, "broken");
  // It throws in the horizontal calculation alone; its vertical one still runs and answers 10.
  AddProbe(broken, {10, 10})->throwOnCalculate = true;
  AddProbe(MakeChild(root, "sound"), {40, 30});
  calls_.clear();
  Frame();
  // Exactly one entry, naming the pass, the object and the component type, so the failing call can
  // be found from the log.
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error,
                                 "Exception in CalculateLayoutInputHorizontal of 'broken' (StackProbe): probe refuses"),
            1);
  // The vertical set pass of the last child is the final call of a rebuild, so finding it shows
  // that the passes after the throw ran to the end.
  EXPECT_NE(std::find(calls_.begin(), calls_.end(), "setV sound"), calls_.end());
  // The width 40 is the answer of "sound"; the height is 10 from the broken leaf plus 30 from
  // "sound".
  EXPECT_EQ(root->GetRect().size(), Vector2(40, 40)) << "the broken leaf still answers its height";
}

}  // namespace
}  // namespace ui_test
