// The draw record and the UI dump: what each canvas draws, in which order, kept up to date as the UI
// changes; and the same as text.

#include "engine/ui/ui_draw_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_dump.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using engine::RawImage;
using engine::UICanvasDraw;
using engine::UIDrawItem;
using engine::UIFrameRecord;
using ::testing::ElementsAre;

// Tests change a small UI, run Frame() and then read the world's draw record. The helpers reduce
// that record to canvas paths or item paths, so a test can compare drawing order as a plain list
// of strings.
class DrawRecordTest : public UiTest {
 protected:
  const UIFrameRecord& Record() { return engine::UIDrawRecordOf(World()); }
  // Keeps the order of the items, which is the drawing order within the canvas, so comparing the
  // result with ElementsAre checks both which graphics are drawn and their order.
  static std::vector<std::string> Paths(const UICanvasDraw& canvas) {
    std::vector<std::string> out;
    for (const UIDrawItem& item : canvas.items) out.push_back(item.path);
    return out;
  }
  std::vector<std::string> CanvasPaths() {
    std::vector<std::string> out;
    for (const UICanvasDraw& canvas : Record().canvases) out.push_back(canvas.path);
    return out;
  }
  // Puts a graphic of type G on a new object under the parent. The graphic comes back rather than
  // its rect, so it can itself be the parent of the next one, as Panel is for Photo.
  template <class G>
  G* Add(engine::Component* parent, const std::string& name, const Vector2& size = {100, 100}) {
    return MakeRect(parent, name, size)->GetSceneObject()->template AddComponent<G>();
  }
};

TEST_F(DrawRecordTest, EachItemCarriesItsPathVerticesInCanvasSpaceColourGroupAlphaMaterialAndTexture) {
  engine::Texture2D* atlas = MakeTexture("atlas", 64, 64);
  Canvas* canvas = MakeCanvas("Canvas");
  // The scale shows which space the vertices are in: they stay in canvas units, and only
  // canvasToWorld carries the factor 2.
  canvas->SetScaleFactor(2);
  Image* panel = Add<Image>(canvas, "Panel", {40, 20});
  panel->SetSprite(MakeSprite("frame", atlas, engine::Rect(0, 0, 64, 64)));
  RectTransform::Of(panel)->SetAnchoredPosition({100, 50});
  RawImage* photo = Add<RawImage>(panel, "Photo", {10, 10});
  photo->SetTexture(atlas);
  photo->SetColor(Color(1, 1, 1, 0.5f));
  // The group sits on Panel and so covers Panel and its child Photo.
  panel->GetSceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Frame();

  const UIFrameRecord& record = Record();
  EXPECT_EQ(record.frame, World().GetTime().FrameCount());
  EXPECT_EQ(record.screenWidth, 1334);
  // An assertion rather than an expectation, because the next line indexes the list.
  ASSERT_EQ(record.canvases.size(), 1u);
  const UICanvasDraw& draw = record.canvases[0];
  EXPECT_EQ(draw.scaleFactor, 2.0f);
  EXPECT_EQ(draw.renderMode, Canvas::RenderMode::ScreenSpaceOverlay);
  EXPECT_THAT(Paths(draw), ElementsAre("Canvas/Panel", "Canvas/Panel/Photo"));
  const UIDrawItem& item = draw.items[0];
  EXPECT_EQ(item.graphicType, "Image");
  ASSERT_EQ(item.vertices.size(), 4u);
  // Panel is 40 by 20 and centred on (100, 50), so its lower left corner is (100 - 20, 50 - 10) =
  // (80, 40) and its upper right corner, vertex 2, is (120, 60).
  EXPECT_EQ(item.vertices[0].position, Vector3(80, 40, 0));
  EXPECT_EQ(item.vertices[2].position, Vector3(120, 60, 0));
  // Two triangles that share the diagonal from vertex 0 to vertex 2.
  EXPECT_THAT(item.indices, ElementsAre(0u, 1u, 2u, 2u, 3u, 0u));
  EXPECT_EQ(item.groupAlpha, 0.5f);
  EXPECT_EQ(item.color, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(item.material.Get(), engine::Graphic::DefaultUIMaterial());
  EXPECT_EQ(item.texture.Get(), atlas);
  // Canvas space times canvasToWorld is the world, which for an overlay is the screen.
  EXPECT_EQ(draw.canvasToWorld.MultiplyPoint3x4(item.vertices[0].position), Vector3(667 + 160, 375 + 80, 0));
  const UIDrawItem& child = draw.items[1];
  // Photo is 10 by 10 and centred on Panel, so its corner is (100 - 5, 50 - 5). Vertices are
  // relative to the canvas, not to the parent graphic.
  EXPECT_EQ(child.vertices[0].position, Vector3(95, 45, 0));
  // The item's colour includes the group: own alpha 0.5 times group alpha 0.5 gives 0.25. The
  // vertex colour below holds just the graphic's own alpha, 0.5 * 255 = 127.5, stored as 128, so a
  // change of group alpha need not touch the vertices.
  EXPECT_EQ(child.color, Color(1, 1, 1, 0.25f));
  EXPECT_EQ(child.vertices[0].color, engine::Color32(255, 255, 255, 128));
  EXPECT_EQ(child.texture.Get(), atlas);
}

TEST_F(DrawRecordTest, CanvasesDrawBySortingOrderThenCameraDepthAndNestedOnesInPlaceUnlessTheyOverride) {
  // Both cameras stand at the same place, so depth is what tells them apart.
  Camera* near = MakeCamera({0, 0, -10}, "near");
  Camera* far = MakeCamera({0, 0, -10}, "far");
  near->depth = 5;
  far->depth = 1;
  Canvas* overlay = MakeCanvas("overlay");
  // Made before "early" although it draws after it, so creation order cannot produce the expected
  // result.
  Canvas* late = MakeCanvas("late", Canvas::RenderMode::ScreenSpaceCamera, near);
  Canvas* early = MakeCanvas("early", Canvas::RenderMode::ScreenSpaceCamera, far);
  Canvas* first = MakeCanvas("first", Canvas::RenderMode::WorldSpace, near);
  first->SetSortingOrder(-1);
  Add<Image>(overlay, "a");
  // A nested canvas without override sorting gets no entry of its own: its graphic b is listed
  // among the parent's items, between a and d.
  Canvas* inPlace = MakeRect(overlay, "inPlace")->GetSceneObject()->AddComponent<Canvas>();
  Add<Image>(inPlace, "b");
  Canvas* own = MakeRect(overlay, "own")->GetSceneObject()->AddComponent<Canvas>();
  Add<Image>(own, "c");
  Add<Image>(overlay, "d");
  // Override sorting moves "own" out of its parent's list into an entry of its own, and order 3
  // then places that entry last.
  own->SetOverrideSorting(true);
  own->SetSortingOrder(3);
  (void)late;
  (void)early;
  Frame();
  // Order -1 puts "first" ahead of all. At order 0 the camera canvases come by depth, 1 before 5,
  // and the overlay follows them; "own" with order 3 ends the list.
  EXPECT_THAT(CanvasPaths(), ElementsAre("first", "early", "late", "overlay", "overlay/own"));
  EXPECT_THAT(Paths(Record().canvases[3]), ElementsAre("overlay/a", "overlay/inPlace/b", "overlay/d"));
  EXPECT_THAT(Paths(Record().canvases[4]), ElementsAre("overlay/own/c"));
  EXPECT_EQ(Record().canvases[2].camera.Get(), near);
  EXPECT_EQ(Record().canvases[3].camera.Get(), nullptr);
  // A camera's depth changed on its own reorders its canvases.
  far->depth = 9;
  // The depths are now 9 for far and 5 for near, so "late" moves ahead of "early".
  Frame();
  EXPECT_THAT(CanvasPaths(), ElementsAre("first", "late", "early", "overlay", "overlay/own"));
}

TEST_F(DrawRecordTest, TheRecordFollowsEveryKindOfChange) {
  engine::Texture2D* atlas = MakeTexture("atlas", 8, 8);
  Canvas* canvas = MakeCanvas("Canvas");
  Image* a = Add<Image>(canvas, "a", {10, 10});
  Image* b = Add<Image>(canvas, "b", {10, 10});
  CanvasGroup* group = canvas->GetSceneObject()->AddComponent<CanvasGroup>();
  Frame();
  // Reads the record afresh at each call. at(0) throws when no canvas is recorded, so the "canvas
  // off" step looks at the canvas list instead.
  auto items = [&] { return Paths(Record().canvases.at(0)); };
  // The change edits the UI and the check reads the record after the frame that follows. Both are
  // named by the step when a check fails.
  struct Step {
    const char* name;
    std::function<void()> change;
    std::function<void()> check;
  };
  // The steps build on one another, so their order matters. Moving a by 20 takes its corner from
  // (-5, -5) to (15, -5), and the scale factor then leaves that untouched, since vertices are in
  // canvas space. Group alpha 0.25 meets the red set one step earlier. Disabling b removes just
  // its own item, so a still draws once it is under b; deactivating b's object hides both, yet the
  // canvas keeps an entry with no items until it is disabled too.
  const std::vector<Step> steps = {
      {"move", [&] { RectTransform::Of(a)->SetAnchoredPosition({20, 0}); },
       [&] { EXPECT_EQ(Record().canvases[0].items[0].vertices[0].position, Vector3(15, -5, 0)); }},
      {"move the canvas", [&] { canvas->SetScaleFactor(2); },
       [&] { EXPECT_EQ(Record().canvases[0].items[0].vertices[0].position, Vector3(15, -5, 0)); }},
      {"colour", [&] { b->SetColor(Color::red); },
       [&] { EXPECT_EQ(Record().canvases[0].items[1].vertices[0].color, engine::Color32(255, 0, 0, 255)); }},
      {"group alpha", [&] { group->SetAlpha(0.25f); },
       [&] { EXPECT_EQ(Record().canvases[0].items[1].color, Color(1, 0, 0, 0.25f)); }},
      {"sprite", [&] { a->SetSprite(MakeSprite("s", atlas, engine::Rect(0, 0, 8, 8))); },
       [&] { EXPECT_EQ(Record().canvases[0].items[0].texture.Get(), atlas); }},
      {"sibling order", [&] { b->GetTransform()->SetAsFirstSibling(); }, [&] { EXPECT_THAT(items(), ElementsAre("Canvas/b", "Canvas/a")); }},
      {"rename", [&] { a->GetSceneObject()->SetName("renamed"); },
       [&] { EXPECT_THAT(items(), ElementsAre("Canvas/b", "Canvas/renamed")); }},
      {"disable", [&] { b->SetEnabled(false); }, [&] { EXPECT_THAT(items(), ElementsAre("Canvas/renamed")); }},
      {"reparent", [&] { a->GetTransform()->SetParent(b->GetTransform(), false); },
       [&] { EXPECT_THAT(items(), ElementsAre("Canvas/b/renamed")); }},
      {"deactivate", [&] { b->GetSceneObject()->SetActive(false); }, [&] { EXPECT_TRUE(items().empty()); }},
      {"canvas off", [&] { canvas->SetEnabled(false); }, [&] { EXPECT_TRUE(Record().canvases.empty()); }},
  };
  for (const Step& step : steps) {
    step.change();
    Frame();
    SCOPED_TRACE(step.name);
    step.check();
  }
}

// While nothing moves and no group changes, a frame visits only the items of rebuilt graphics. However
// a graphic was rebuilt, the record must then read as a walk over every item makes it.
TEST_F(DrawRecordTest, AFrameWithoutMovesRefreshesTheItemOfEveryRebuiltGraphic) {
  engine::Texture2D* atlas = MakeTexture("atlas", 8, 8);
  Canvas* canvas = MakeCanvas("Canvas");
  Image* a = Add<Image>(canvas, "a", {10, 10});
  Image* b = Add<Image>(canvas, "b", {10, 10});
  // A child of b, so that moving b or changing the group on b also affects raw's item.
  RawImage* raw = Add<RawImage>(b, "raw", {4, 4});
  Image* other = Add<Image>(MakeCanvas("Second"), "other", {6, 6});
  Image* loose = RectTransform::CreateObject(World(), "loose")->AddComponent<Image>();  // under no canvas
  // An object outside the UI: moving it forces the full walk without changing anything that is
  // drawn.
  engine::Transform* mover = World().CreateObject("mover")->GetTransform();
  CanvasGroup* group = b->GetSceneObject()->AddComponent<CanvasGroup>();
  Frame();
  // The draw list without its first line (the frame number).
  auto items = [&] {
    const std::string text = engine::UIDump::DrawList(Record());
    // The frame number differs between the two texts compared below, so the first line has to go.
    // Without a line break, npos + 1 wraps to 0 and the whole text is kept.
    return text.substr(text.find('\n') + 1);
  };
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  // The steps accumulate and none is undone unless a later one does it. The last assertion relies
  // on this: no step after "rebuilt twice" touches the colour of a.
  const std::vector<Step> steps = {
      {"colour", [&] { b->SetColor(Color::red); }},
      {"sprite", [&] { a->SetSprite(MakeSprite("s", atlas, engine::Rect(0, 0, 8, 8))); }},
      {"texture", [&] { raw->SetTexture(atlas); }},
      {"second canvas", [&] { other->SetColor(Color::green); }},
      {"rebuilt between frames", [&] {
         // The rebuild happens ahead of the frame, so the record must still learn of it when the
         // frame comes.
         a->SetColor(Color::blue);
         a->Rebuild();
       }},
      {"rebuilt twice", [&] {
         // Two finished rebuilds and one change still pending: green and white must leave no
         // trace, and red is what the record has to show.
         a->SetColor(Color::green);
         a->Rebuild();
         a->SetColor(Color::white);
         a->Rebuild();
         a->SetColor(Color::red);
       }},
      {"a graphic under no canvas", [&] {
         // This graphic has no item in any canvas, so its rebuild must leave the items of the
         // others as they are.
         loose->SetColor(Color::red);
         loose->Rebuild();
       }},
      {"a change and a gather in one frame", [&] {
         // Switching a graphic off changes the list of items itself, while b's new colour changes
         // the content of one. Both must arrive in the same frame.
         b->SetColor(Color::blue);
         other->SetEnabled(false);
       }},
      {"rebuilt, then gathered", [&] {
         // The rebuild comes before the change that alters the list, so raw's new colour must
         // survive the gathering of the items.
         raw->SetColor(Color::green);
         raw->Rebuild();
         other->SetEnabled(true);
       }},
      {"a change and a move of its parent in one frame", [&] {
         // The item needs both the new colour of raw and the new position it takes from b.
         raw->SetColor(Color::red);
         RectTransform::Of(b)->SetAnchoredPosition({3, 0});
       }},
      {"a change and its group's alpha in one frame", [&] {
         raw->SetColor(Color::blue);
         group->SetAlpha(0.5f);
       }},
  };
  float x = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    Frame();
    // Kept as text, because the next frame updates the record that it was read from.
    const std::string refreshed = items();
    mover->SetLocalPosition({++x, 0, 0});  // a move: the next frame walks every item
    Frame();
    // The short refresh and the full walk must read the same, so an item missed by the refresh
    // shows up as a difference here.
    EXPECT_EQ(refreshed, items());
  }
  // Equal texts alone would also pass if both were stale. The red set by "rebuilt twice" shows
  // that the changes really reached the record.
  EXPECT_EQ(Record().canvases.at(0).items.at(0).vertices.at(0).color, engine::Color32(255, 0, 0, 255));
}

// The UI stage's rebuilds refresh their items at once; a rebuild between stages waits for the next one.
TEST_F(DrawRecordTest, ARebuildBetweenFramesReachesTheRecordAtTheNextUiStage) {
  Image* image = Add<Image>(MakeCanvas("Canvas"), "image", {10, 10});
  Frame();
  image->SetColor(Color::red);
  image->Rebuild();
  // The graphic is already rebuilt in red, but the record still shows the white of the last frame.
  EXPECT_EQ(Record().canvases.at(0).items.at(0).vertices.at(0).color, engine::Color32(255, 255, 255, 255));
  Frame();
  EXPECT_EQ(Record().canvases.at(0).items.at(0).vertices.at(0).color, engine::Color32(255, 0, 0, 255));
}

TEST_F(DrawRecordTest, TheDumpShowsTheTreeAndTheDrawListAsText) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* icon = Add<Image>(canvas, "Icon", {20, 10});
  icon->SetColor(Color(1, 0.5f, 0, 1));
  RectTransform* hidden = MakeRect(canvas, "Hidden", {5, 5});
  // An inactive object stays in the tree, marked as such, but has no item in the draw list.
  hidden->GetSceneObject()->SetActive(false);
  hidden->GetSceneObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  // Has no part in the UI, so neither text may mention it.
  World().CreateObject("not UI");
  Frame();
  // Each rect is given as x, y, width and height around its own centre: Icon, 20 by 10, starts at
  // (-10, -5). The position after "at" is in the world, here the screen's centre (1334 / 2, 750 /
  // 2).
  EXPECT_EQ(engine::UIDump::Tree(World()),
            "Canvas (active) rect (-667, -375, 1334, 750) at (667, 375, 0)\n"
            "  : Canvas overlay order=0 scale=1\n"
            "  Icon (active) rect (-10, -5, 20, 10) at (667, 375, 0)\n"
            "    : Image color=(1, 0.5, 0, 1) sprite=none type=Simple\n"
            "  Hidden (inactive) rect (-2.5, -2.5, 5, 5) at (667, 375, 0)\n"
            "    : CanvasGroup alpha=0.5\n");
  // The text includes the frame number, so another Frame() before this line would break the match.
  // Green 0.5 appears as 128 in the vertices, since 127.5 is rounded up.
  EXPECT_EQ(engine::UIDump::DrawList(Record()),
            "frame 1, screen 1334 x 750, 1 canvases\n"
            "canvas Canvas: overlay, order 0, scale 1, camera -, 1 items\n"
            "  Canvas/Icon: Image, 4 vertices, 2 triangles, color (1, 0.5, 0, 1), alpha 1, material Default UI "
            "Material (UI/Default), texture -\n"
            "    (-10, -5, 0) uv (0, 0) color (255, 128, 0, 255)\n"
            "    (-10, 5, 0) uv (0, 1) color (255, 128, 0, 255)\n"
            "    (10, 5, 0) uv (1, 1) color (255, 128, 0, 255)\n"
            "    (10, -5, 0) uv (1, 0) color (255, 128, 0, 255)\n");
}

}  // namespace
}  // namespace ui_test
