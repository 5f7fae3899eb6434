// Pictures of a recorded UI frame: canvas order, the canvas modes' way onto the screen, group alpha
// and textures, and the PNG written from it.

#include "engine/ui/ui_snapshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "test_support/temp_folder.h"
#include "ui_test_support.h"

namespace ui_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::Image;
using engine::Rasterizer;
using engine::UISnapshot;

constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};

class SnapshotTest : public UiTest {
 protected:
  static constexpr int kWidth = 40;
  static constexpr int kHeight = 30;

  SnapshotTest() {
    World().Facts().screenWidth = kWidth;
    World().Facts().screenHeight = kHeight;
  }

  Rasterizer Picture() {
    Frame();
    return UISnapshot::Draw(engine::UIDrawRecordOf(World()));
  }

  // A plain image of that colour, `size` at the parent's centre.
  Image* Panel(engine::Component* parent, const std::string& name, const Vector2& size, const Color& color) {
    Image* image = MakeRect(parent, name, size)->GetSceneObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }
  // A plain image covering its parent whole.
  Image* Fill(engine::Component* parent, const Color& color) {
    Image* image = Panel(parent, "Fill", {0, 0}, color);
    RectTransform::Of(image)->SetAnchorMin({0, 0});
    RectTransform::Of(image)->SetAnchorMax({1, 1});
    return image;
  }

  // Every pixel in [x0, x1) x [y0, y1) is `inside`, every other one `outside`.
  static void ExpectBox(const Rasterizer& raster, int x0, int y0, int x1, int y1, Color32 inside, Color32 outside) {
    int wrong = 0;
    for (int y = 0; y < raster.Height(); ++y)
      for (int x = 0; x < raster.Width(); ++x) {
        const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
        if (raster.GetPixel(x, y) != (in ? inside : outside)) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(SnapshotTest, AnOverlayPanelLandsOnItsScreenPixelsScaledByTheCanvas) {
  Canvas* canvas = MakeCanvas();
  canvas->SetScaleFactor(2);
  RectTransform::Of(Panel(canvas, "Panel", {6, 4}, Color(1, 0, 0, 1)))->SetAnchoredPosition({-2, 1});
  // Centre (20, 15) + (-4, 2): 12 x 8 pixels from (10, 13).
  ExpectBox(Picture(), 10, 13, 22, 21, kRed, kBlack);
}

TEST_F(SnapshotTest, CanvasesDrawBySortingOrderAndItemsInHierarchyOrder) {
  Canvas* front = MakeCanvas("Front");
  front->SetSortingOrder(1);
  Panel(front, "Green", {10, 10}, Color(0, 1, 0, 1));
  Canvas* back = MakeCanvas("Back");
  Fill(back, Color(1, 0, 0, 1));
  // In one canvas the later sibling is on top.
  Panel(back, "Under", {4, 4}, Color(0, 0, 1, 1));
  const Rasterizer raster = Picture();
  ExpectBox(raster, 15, 10, 25, 20, kGreen, kRed);
}

TEST_F(SnapshotTest, GroupAlphaAndTheGraphicsColourBlendOverWhatIsBelow) {
  Canvas* canvas = MakeCanvas();
  Fill(canvas, Color(0, 0, 1, 1));
  Image* panel = Panel(canvas, "Panel", {10, 10}, Color(1, 1, 1, 0.5f));
  panel->GetSceneObject()->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
  // White at a quarter over blue.
  ExpectBox(Picture(), 15, 10, 25, 20, Color32(64, 64, 255, 255), Color32(0, 0, 255, 255));
}

TEST_F(SnapshotTest, TexturesAreSampledThroughTheItemsUvs) {
  // 2 x 2, rows top first: red green / blue white; a raw image shows it whole on 8 x 8 pixels.
  engine::TextureData data{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
  engine::Texture2D* texture = Keep(std::make_unique<engine::Texture2D>("quarters", std::move(data)));
  Canvas* canvas = MakeCanvas();
  engine::RawImage* photo = MakeRect(canvas, "Photo", {8, 8})->GetSceneObject()->AddComponent<engine::RawImage>();
  photo->SetTexture(texture);
  const Rasterizer raster = Picture();
  EXPECT_EQ(raster.GetPixel(16, 18), kRed);
  EXPECT_EQ(raster.GetPixel(23, 18), kGreen);
  EXPECT_EQ(raster.GetPixel(16, 11), Color32(0, 0, 255, 255));
  EXPECT_EQ(raster.GetPixel(23, 11), Color32(255, 255, 255, 255));
  EXPECT_EQ(raster.GetPixel(15, 11), kBlack);
  EXPECT_EQ(raster.GetPixel(24, 18), kBlack);
}

class CanvasThroughCamera : public SnapshotTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CanvasThroughCamera, ACameraCanvasFillsTheScreenAndAWorldCanvasNeedsItsCamera) {
  Camera* camera = MakeCamera();
  camera->orthographic = GetParam();
  Canvas* screen = MakeCanvas("Screen", Canvas::RenderMode::ScreenSpaceCamera, camera);
  screen->SetPlaneDistance(50);
  Fill(screen, Color(1, 0, 0, 1));
  ExpectBox(Picture(), 0, 0, kWidth, kHeight, kRed, kRed);

  // A world canvas in front of the camera at its centre, seen through it; without a camera, not at all.
  Canvas* world = MakeCanvas("World", Canvas::RenderMode::WorldSpace, nullptr);
  world->SetSortingOrder(1);
  RectTransform::Of(world)->SetSizeDelta({1000, 1000});
  Fill(world, Color(0, 1, 0, 1));
  ExpectBox(Picture(), 0, 0, kWidth, kHeight, kRed, kRed);
  world->SetWorldCamera(camera);
  ExpectBox(Picture(), 0, 0, kWidth, kHeight, kGreen, kGreen);
}

INSTANTIATE_TEST_SUITE_P(Snapshot, CanvasThroughCamera, ::testing::Bool(),
                         [](const auto& testCase) { return testCase.param ? "Orthographic" : "Perspective"; });

TEST_F(SnapshotTest, SaveWritesThePictureAsAPngThatReadsBackPixelForPixel) {
  Canvas* canvas = MakeCanvas();
  Panel(canvas, "Panel", {10, 10}, Color(1, 0, 0, 0.5f));
  const Rasterizer raster = Picture();
  vantor_test::TempFolder dir{"vantor-snapshot-"};
  std::string error;
  ASSERT_TRUE(UISnapshot::Save(World(), dir.Path() / "frame.png", error)) << error;
  std::ifstream in(dir.Path() / "frame.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const engine::TextureData read = engine::DecodePng(bytes, "frame.png");
  EXPECT_EQ(read.width, kWidth);
  EXPECT_EQ(read.height, kHeight);
  EXPECT_EQ(read.rgba, raster.Pixels());

  EXPECT_FALSE(UISnapshot::Save(World(), dir.Path() / "missing" / "frame.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ui_test
