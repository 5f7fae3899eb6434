// The tiled grid, the side-by-side line and the deferred self-resize, on real rectangles under a canvas:
// positions are read back as insets from the parent's edges, whatever anchors the pass left behind.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_utility.h"
#include "view/ui/build_lv_layout.h"
#include "view/ui/next_rebuild.h"
#include "view/ui/tiled_grid_layout.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using Vantor::View::BuildLvLayout;
using Vantor::View::NextRebuild;
using Vantor::View::TiledGridLayOut;
using Dir = TiledGridLayOut::TileDirection;

// The child's left edge and top edge as distances from its parent's left and top edges.
Vector2 Insets(const RectTransform& child) {
  const RectTransform* parent = RectTransform::As(child.GetParent());
  const engine::Rect p = parent->GetRect();
  const engine::Rect c = child.GetRect();
  const Vector3 local = child.GetLocalPosition();
  return {local.x + c.x - p.x, (p.y + p.height) - (local.y + c.y + c.height)};
}

struct ChildSpec {
  Vector2 size;
  bool active = true;
};

struct GridCase {
  const char* name;
  Dir direction;
  int lineCount;
  std::vector<ChildSpec> children;
  std::vector<Vector2> insets;  // of the active children, in order
  Vector2 content;
};

const ChildSpec kTile{{100, 50}};
const ChildSpec kHidden{{100, 50}, false};

class TiledGridCases : public ViewUiTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(TiledGridCases, PlacesActiveChildrenAndFitsContent) {
  const GridCase& c = GetParam();
  RectTransform* own = MakeRect(canvas_, "Grid", {1, 1});
  auto* grid = own->GetSceneObject()->AddComponent<TiledGridLayOut>();
  grid->direction = c.direction;
  grid->lineCount = c.lineCount;
  grid->offset = {10, 4};
  // Children added one by one: each addition re-runs the pass.
  std::vector<RectTransform*> active;
  for (std::size_t i = 0; i < c.children.size(); ++i) {
    RectTransform* child = MakeRect(own, "Child" + std::to_string(i), c.children[i].size);
    child->GetSceneObject()->SetActive(c.children[i].active);
    if (c.children[i].active) active.push_back(child);
  }
  grid->Reposition();  // the last deactivation does not count as a child change

  ASSERT_EQ(active.size(), c.insets.size());
  for (std::size_t i = 0; i < active.size(); ++i) {
    EXPECT_FLOAT_EQ(Insets(*active[i]).x, c.insets[i].x) << "child " << i;
    EXPECT_FLOAT_EQ(Insets(*active[i]).y, c.insets[i].y) << "child " << i;
  }
  EXPECT_FLOAT_EQ(grid->width(), c.content.x);
  EXPECT_FLOAT_EQ(grid->height(), c.content.y);
  EXPECT_FLOAT_EQ(own->GetRect().width, c.content.x);
  EXPECT_FLOAT_EQ(own->GetRect().height, c.content.y);
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(*own, RectTransform::Axis::Horizontal), c.content.x);
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(*own, RectTransform::Axis::Vertical), c.content.y);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TiledGridCases,
    ::testing::Values(
        GridCase{"FiveInColumnsOfTwo", Dir::Horizontal, 2, {kTile, kTile, kTile, kTile, kTile},
                 {{5, 5}, {5, 59}, {115, 5}, {115, 59}, {225, 5}}, {330, 114}},
        GridCase{"FiveInRowsOfTwo", Dir::Vertical, 2, {kTile, kTile, kTile, kTile, kTile},
                 {{5, 5}, {115, 5}, {5, 59}, {115, 59}, {5, 113}}, {220, 168}},
        GridCase{"InactiveChildTakesNoPlace", Dir::Horizontal, 2, {kTile, kHidden, kTile, kTile},
                 {{5, 5}, {5, 59}, {115, 5}}, {220, 114}},
        GridCase{"LineCountZeroActsAsOne", Dir::Horizontal, 0, {kTile, kTile, kTile},
                 {{5, 5}, {115, 5}, {225, 5}}, {330, 60}},
        GridCase{"NoChildren", Dir::Horizontal, 2, {}, {}, {0, 0}},
        GridCase{"NoActiveChildrenInRows", Dir::Vertical, 2, {kHidden}, {}, {0, 6}}),
    [](const ::testing::TestParamInfo<GridCase>& param) { return std::string(param.param.name); });

// A line's narrow item follows the wide reference's local position with bKeepLine, and is placed
// against the line's edge without it.
TEST_F(ViewUiTest, KeepLineAlignsWithTheReferenceItem) {
  for (const bool keepLine : {true, false}) {
    SCOPED_TRACE(keepLine ? "keep line" : "edge");
    RectTransform* own = MakeRect(canvas_, "Grid", {400, 400});
    auto* grid = own->GetSceneObject()->AddComponent<TiledGridLayOut>();
    grid->lineCount = 2;
    grid->bKeepLine = keepLine;
    grid->bSetWithChildWidth = false;
    grid->bSetWithChildHeight = false;
    own->SetSizeDelta({400, 400});  // the pass run when the grid was added fitted it
    RectTransform* wide = MakeRect(own, "Wide", {100, 50});
    RectTransform* narrow = MakeRect(own, "Narrow", {60, 50});
    grid->Reposition();  // the children took their sizes after they joined
    if (keepLine) {
      EXPECT_FLOAT_EQ(narrow->GetLocalPosition().x, wide->GetLocalPosition().x);
      EXPECT_FLOAT_EQ(Insets(*narrow).x, 25.0f);  // centred on the wide item
    } else {
      EXPECT_FLOAT_EQ(Insets(*narrow).x, 5.0f);
    }
    EXPECT_FLOAT_EQ(Insets(*wide).x, 5.0f);
    EXPECT_FLOAT_EQ(Insets(*narrow).y, 55.0f);
    EXPECT_FLOAT_EQ(own->GetRect().width, 400.0f);  // fitting off
    World().Destroy(own->GetSceneObject());
  }
}

TEST_F(ViewUiTest, BuildLvLayoutLinesChildrenUpAndFitsItsHeight) {
  RectTransform* own = MakeRect(canvas_, "Line", {300, 1});
  RectTransform* root = MakeRect(own, "Root", {300, 1});
  struct Child {
    Vector2 size;
    bool active;
  };
  const std::vector<Child> specs{{{50, 30}, true}, {{80, 90}, false}, {{40, 20}, true}};
  std::vector<RectTransform*> children;
  for (const Child& spec : specs) {
    children.push_back(MakeRect(root, "Child", spec.size));
    children.back()->GetSceneObject()->SetActive(spec.active);
  }
  auto* line = own->GetSceneObject()->AddComponent<BuildLvLayout>();
  Frame();
  EXPECT_EQ(line->rt.Get(), own);
  EXPECT_EQ(children[0]->GetAnchoredPosition(), Vector2(0, 0));  // nothing to lay out without a root
  children[0]->SetAnchoredPosition({7, 7});
  line->childRoot = root;
  Frame();
  const std::vector<float> xs{0, 50, 130};
  for (std::size_t i = 0; i < children.size(); ++i) EXPECT_EQ(children[i]->GetAnchoredPosition(), Vector2(xs[i], 0));
  EXPECT_EQ(own->GetSizeDelta(), Vector2(300, 40));  // the inactive 90-high child does not count
}

// Counts the size changes of its rectangle.
class SizeChanges final : public engine::Component {
 public:
  int count = 0;

 protected:
  void OnRectTransformDimensionsChange() override { ++count; }
};

TEST_F(ViewUiTest, NextRebuildResizesOnceTwoFrameEndsAfterChanges) {
  RectTransform* own = MakeRect(canvas_, "Panel", {100, 100});
  auto* element = own->GetSceneObject()->AddComponent<engine::LayoutElement>();
  element->SetPreferredHeight(240);
  element->SetMinWidth(60);
  auto* rebuild = own->GetSceneObject()->AddComponent<NextRebuild>();
  rebuild->vertical = NextRebuild::FitMode::PreferredSize;
  rebuild->horizental = NextRebuild::FitMode::MinSize;
  auto* changes = own->GetSceneObject()->AddComponent<SizeChanges>();
  Frame();
  changes->count = 0;

  for (int i = 0; i < 3; ++i) MakeRect(own, "Child" + std::to_string(i));
  Frame();
  EXPECT_EQ(own->GetSizeDelta(), Vector2(100, 100));
  MakeRect(own, "Late");  // restarts the wait
  Frame();
  EXPECT_EQ(own->GetSizeDelta(), Vector2(100, 100));
  Frame();
  EXPECT_EQ(own->GetSizeDelta(), Vector2(60, 240));
  Frame(3);
  EXPECT_EQ(changes->count, 2);  // one run: a change per axis
}

TEST_F(ViewUiTest, NextRebuildOnAnInactiveObjectDoesNothing) {
  RectTransform* own = MakeRect(canvas_, "Panel", {100, 100});
  own->GetSceneObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(240);
  own->GetSceneObject()->AddComponent<NextRebuild>()->vertical = NextRebuild::FitMode::PreferredSize;
  own->GetSceneObject()->SetActive(false);
  MakeRect(own, "Child");
  own->GetSceneObject()->SetActive(true);
  Frame(3);
  EXPECT_EQ(own->GetSizeDelta(), Vector2(100, 100));
}

}  // namespace
}  // namespace view_ui_test
