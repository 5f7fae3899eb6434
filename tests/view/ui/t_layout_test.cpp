// The weighted stack: lengths and places from a table of item settings, the once-a-frame rebuild and
// the item's registration over its life, then the whole surface from Lua.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "view/ui/t_layout.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using Vantor::View::TLayout;
using Vantor::View::TLayoutDirection;
using Vantor::View::TLayoutItem;

struct ItemSpec {
  float forceSize = 0;
  float percent = 0;
  float sortIndex = 0;
  float scale = 1;
};

struct StackCase {
  const char* name;
  TLayoutDirection dir;
  std::vector<ItemSpec> items;        // made in this order
  std::vector<float> sizes;           // of the items in the order made
  std::vector<float> starts;          // anchored x (horizontal) or y (vertical), same order
};

class TLayoutTest : public ViewUiTest {
 protected:
  // A layout 200 wide and 300 high with one child per spec.
  TLayout* MakeStack(TLayoutDirection dir, const std::vector<ItemSpec>& specs, std::vector<TLayoutItem*>& out) {
    RectTransform* own = MakeRect(canvas_, "Stack", {200, 300});
    auto* layout = own->GetSceneObject()->AddComponent<TLayout>();
    layout->SetDir(dir);
    for (std::size_t i = 0; i < specs.size(); ++i) {
      RectTransform* rect = MakeRect(own, "Item" + std::to_string(i), {10, 10});
      rect->SetLocalScale({specs[i].scale, specs[i].scale, 1});
      auto* item = rect->GetSceneObject()->AddComponent<TLayoutItem>();
      item->SetForceSize(specs[i].forceSize);
      item->SetPercent(specs[i].percent);
      item->SetSortIndex(specs[i].sortIndex);
      out.push_back(item);
    }
    return layout;
  }
  static RectTransform& RectOf(TLayoutItem* item) { return *RectTransform::Of(item); }
};

class StackCases : public TLayoutTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackCases, GivesLengthsAndPlacesInSortedOrder) {
  const StackCase& c = GetParam();
  std::vector<TLayoutItem*> items;
  MakeStack(c.dir, c.items, items);
  Frame();
  const bool vertical = c.dir == TLayoutDirection::Vertical;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RectTransform& rect = RectOf(items[i]);
    const Vector2 size = rect.GetSizeDelta();
    EXPECT_FLOAT_EQ(items[i]->shouldSize, c.sizes[i]) << "item " << i;
    EXPECT_FLOAT_EQ(vertical ? size.y : size.x, c.sizes[i]) << "item " << i;
    EXPECT_FLOAT_EQ(vertical ? size.x : size.y, vertical ? 200.0f : 300.0f) << "the cross length is the layout's";
    EXPECT_FLOAT_EQ(vertical ? rect.GetAnchoredPosition().y : rect.GetAnchoredPosition().x, c.starts[i]) << "item " << i;
    EXPECT_EQ(rect.GetPivot(), Vector2(0, 1)) << "placed from the top-left corner";
  }
}

INSTANTIATE_TEST_SUITE_P(
    TLayout, StackCases,
    ::testing::Values(
        StackCase{"FixedThenWeighted", TLayoutDirection::Vertical, {{100, 0, 0}, {0, 1, 1}, {0, 3, 2}},
                  {100, 50, 150}, {0, -100, -150}},
        // Made out of order: the stack follows sortIndex, not the sibling order.
        StackCase{"SortedBySortIndex", TLayoutDirection::Vertical, {{0, 3, 2}, {100, 0, 0}, {0, 1, 1}},
                  {150, 100, 50}, {-150, 0, -100}},
        StackCase{"EqualSplitWithoutWeights", TLayoutDirection::Vertical, {{100, 0, 0}, {0, 0, 1}, {0, 0, 2}},
                  {100, 100, 100}, {0, -100, -200}},
        // Fixed lengths fill the layout and more: the others get 0, also one with a negative forceSize.
        StackCase{"FixedOverfill", TLayoutDirection::Vertical, {{200, 0, 0}, {150, 0, 1}, {-5, 2, 2}},
                  {200, 150, 0}, {0, -200, -350}},
        // A fixed length counts with the item's scale along the axis.
        StackCase{"FixedWithScale", TLayoutDirection::Vertical, {{50, 0, 0, 2}, {0, 1, 1}}, {100, 200}, {0, -100}},
        StackCase{"Horizontal", TLayoutDirection::Horizontal, {{50, 0, 0, 1}, {0, 1, 1}, {0, 2, 2}},
                  {50, 50, 100}, {0, 50, 100}}),
    [](const ::testing::TestParamInfo<StackCase>& p) { return std::string(p.param.name); });

TEST_F(TLayoutTest, NegativeWeightIsResetAtRebuildAndGetsNothing) {
  std::vector<TLayoutItem*> items;
  MakeStack(TLayoutDirection::Vertical, {{0, -2, 0}, {0, 1, 1}}, items);
  Frame();
  EXPECT_FLOAT_EQ(items[0]->GetPercent(), 0);
  EXPECT_FLOAT_EQ(items[0]->shouldSize, 0);
  EXPECT_FLOAT_EQ(items[1]->shouldSize, 300);
}

TEST_F(TLayoutTest, RebuildsOnceAfterTheFrameAndNotAgainWhenNothingChanged) {
  std::vector<TLayoutItem*> items;
  TLayout* layout = MakeStack(TLayoutDirection::Vertical, {{0, 1, 0}, {0, 1, 1}}, items);
  Frame();
  ASSERT_FLOAT_EQ(items[0]->shouldSize, 150);
  items[0]->SetPercent(2);
  items[1]->SetSortIndex(-1);
  layout->MarkAsRebuild();
  EXPECT_FLOAT_EQ(items[0]->shouldSize, 150) << "marks wait for the layout's LateUpdate";
  Frame();
  EXPECT_FLOAT_EQ(items[0]->shouldSize, 200);
  EXPECT_FLOAT_EQ(RectOf(items[1]).GetAnchoredPosition().y, 0) << "the lower sortIndex moved to the top";
  EXPECT_FLOAT_EQ(RectOf(items[0]).GetAnchoredPosition().y, -100);
  EXPECT_FALSE(layout->shouldRebuild);
  // The layout's own writes to its items are no change of theirs: a steady stack stays unbuilt.
  items[0]->shouldSize = -7;
  Frame(3);
  EXPECT_FLOAT_EQ(items[0]->shouldSize, -7);
  // An item moved by someone else asks again.
  RectOf(items[0]).SetAnchoredPosition({5, 5});
  Frame();
  EXPECT_FLOAT_EQ(items[0]->shouldSize, 200);
}

TEST_F(TLayoutTest, ItemsLeaveAndJoinWithTheirLifeAndParent) {
  std::vector<TLayoutItem*> items;
  TLayout* layout = MakeStack(TLayoutDirection::Vertical, {{0, 1, 0}, {0, 1, 1}, {0, 1, 2}}, items);
  Frame();
  items[1]->GetSceneObject()->SetActive(false);
  Frame();
  EXPECT_EQ(items[1]->parent.Get(), nullptr);
  EXPECT_FLOAT_EQ(items[0]->shouldSize, 150) << "the rest close up";
  EXPECT_FLOAT_EQ(RectOf(items[2]).GetAnchoredPosition().y, -150);

  // Moved under another layout: registered there with its settings kept; the first closes up.
  RectTransform* otherRect = MakeRect(canvas_, "Other", {100, 400});
  auto* other = otherRect->GetSceneObject()->AddComponent<TLayout>();
  items[2]->GetTransform()->SetParent(otherRect, false);
  Frame();
  EXPECT_EQ(items[2]->parent.Get(), other);
  EXPECT_FLOAT_EQ(items[2]->shouldSize, 400);
  EXPECT_FLOAT_EQ(items[0]->shouldSize, 300);
  ASSERT_EQ(layout->items.size(), 1u);

  // Destroyed at once: the stack drops it at its next rebuild.
  World().DestroyImmediate(items[0]->GetSceneObject());
  layout->Rebuild();
  EXPECT_TRUE(layout->items.empty());
}

TEST_F(TLayoutTest, EnablingTheLayoutCollectsItsActiveChildren) {
  std::vector<TLayoutItem*> items;
  TLayout* layout = MakeStack(TLayoutDirection::Vertical, {{0, 1, 0}, {0, 1, 1}, {0, 1, 2}}, items);
  items[2]->GetSceneObject()->SetActive(false);
  layout->SetEnabled(false);
  layout->SetEnabled(true);
  ASSERT_EQ(layout->items.size(), 2u);
  Frame();
  EXPECT_FLOAT_EQ(items[0]->shouldSize, 150);
  // A size change of the layout's own rectangle lays out again.
  RectTransform::Of(layout)->SetSizeDelta({200, 600});
  Frame(2);  // the size notice comes in the UI stage, after this frame's LateUpdate
  EXPECT_FLOAT_EQ(items[1]->shouldSize, 300);
}

TEST_F(TLayoutTest, ScriptsDriveTheStack) {
  std::vector<TLayoutItem*> items;
  TLayout* layout = MakeStack(TLayoutDirection::Vertical, {{0, 1, 0}, {0, 1, 1}}, items);
  Frame();
  SetGlobal("layout", engine::Ref<TLayout>(layout));
  SetGlobal("a", engine::Ref<TLayoutItem>(items[0]));
  SetGlobal("b", engine::Ref<TLayoutItem>(items[1]));
  Run(R"(
    assert(layout.dir == TLayoutDirection.Vertical and TLayoutDirection.Horizontal == 0)
    assert(a.parent == layout and a.shouldSize == 150)
    a.forceSize = 100
    b.sortIndex = -1
    assert(a.forceSize == 100 and b.sortIndex == -1)
    layout:Rebuild()
    assert(a.shouldSize == 100 and b.shouldSize == 200, "a fixed, b the rest")
    layout.dir = TLayoutDirection.Horizontal  -- lays out at once
    assert(b.shouldSize == 100, "200 wide: 100 left for b")
    layout:RemoveChild(b)
    assert(b.parent == layout, "RemoveChild leaves the item's own slot alone")
    layout:MarkAsRebuild()
    layout:Rebuild()
    assert(a.shouldSize == 100)
    b:FindParent()
    b.percent = 4
    b:UpdateParent()
    layout:Sort()
    layout:AddChild(b)  -- no duplicate check: b twice
    layout:RemoveChild(b)
    layout:Rebuild()
    assert(b.shouldSize == 100)
  )");
  EXPECT_EQ(layout->items.size(), 2u);
}

}  // namespace
}  // namespace view_ui_test
