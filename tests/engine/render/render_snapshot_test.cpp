// Pictures of a frame: renderers drawn through their camera, textured by their main texture with their
// vertex colours, before the canvases.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/render/material_property_block.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_snapshot.h"
#include "render_test_support.h"
#include "test_support/temp_folder.h"

namespace render_test {
namespace {

using engine::Color32;
using engine::UISnapshot;

class RenderSnapshotTest : public RenderTest {
 protected:
  engine::Rasterizer Picture() { return UISnapshot::Draw(engine::UIDrawRecordOf(World()), Record()); }
};

TEST_F(RenderSnapshotTest, RenderersAreDrawnThroughTheirCameraInDrawingOrderUnderTheCanvases) {
  MakeCamera();
  // A red texture on a 2 x 2 quad at (3, 1): pixels x 120-139, y 50-69 (10 pixels a unit, origin mid-screen).
  Material* red = MakeMaterial("Red");
  red->SetTexture("_MainTex", engine::Ref<engine::Texture2D>(MakeTexture("red", 2, 2, Color32(255, 0, 0, 255))));
  MakeRenderer("Red", MakeQuad("qr", {2, 2}), red, {3, 1, 0});
  // Half-transparent blue vertex colours over it, one unit to the right, drawn later by sorting order.
  Mesh* blueQuad = MakeQuad("qb", {2, 2});
  const std::vector<Color> blue(4, Color(0, 0, 1, 0.5f));
  blueQuad->SetColors(blue);
  MeshRenderer* over = MakeRenderer("Blue", blueQuad, MakeMaterial("White"), {4, 1, 0});
  over->sortingOrder = 1;
  // A property block's texture replaces the material's: a green quad at the left.
  MeshRenderer* green = MakeRenderer("Green", MakeQuad("qg", {2, 2}), red, {-5, -2, 0});
  engine::MaterialPropertyBlock block;
  block.SetTexture("_MainTex", engine::Ref<engine::Texture2D>(MakeTexture("green", 1, 1, Color32(0, 255, 0, 255))));
  green->SetPropertyBlock(block);
  // An overlay canvas's image covers the top-left corner of the screen.
  engine::Canvas* canvas = engine::RectTransform::CreateObject(World(), "Hud")->AddComponent<engine::Canvas>();
  engine::RectTransform* rect =
      engine::RectTransform::Of(engine::RectTransform::CreateObject(World(), "Corner", canvas->GetTransform()));
  rect->SetSizeDelta({40, 20});
  rect->SetAnchoredPosition({-80, 40});
  rect->GetSceneObject()->AddComponent<engine::Image>()->SetColor(Color(1, 1, 0, 1));
  Frame();

  const engine::Rasterizer picture = Picture();
  EXPECT_EQ(picture.GetPixel(125, 60), Color32(255, 0, 0, 255));   // red alone
  EXPECT_EQ(picture.GetPixel(135, 60), Color32(128, 0, 128, 255));  // blue at half alpha over red
  EXPECT_EQ(picture.GetPixel(145, 60), Color32(0, 0, 128, 255));    // blue over the black screen
  EXPECT_EQ(picture.GetPixel(150, 60), Color32(0, 0, 0, 255));      // past the quad
  EXPECT_EQ(picture.GetPixel(45, 25), Color32(0, 255, 0, 255));     // the block's texture
  EXPECT_EQ(picture.GetPixel(5, 95), Color32(255, 255, 0, 255));    // the canvas above all

  // The picture of the frame, for people to look at.
  vantor_test::TempFolder dir("vantor-render-snapshot-");
  std::string error;
  ASSERT_TRUE(UISnapshot::Save(World(), dir.Path() / "frame.png", error)) << error;
  if (const char* keep = std::getenv("VANTOR_KEEP_SNAPSHOT"))
    std::filesystem::copy_file(dir.Path() / "frame.png", keep, std::filesystem::copy_options::overwrite_existing);
  std::ifstream in(dir.Path() / "frame.png", std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const engine::TextureData read = engine::DecodePng(bytes, "frame.png");
  EXPECT_EQ(read.rgba, picture.Pixels());
}

TEST_F(RenderSnapshotTest, ACameraMapsOntoItsViewportAndDropsWhatLiesBehindIt) {
  Camera* left = MakeCamera("Left");
  left->rect = engine::Rect(0, 0, 0.5f, 1);
  Material* material = MakeMaterial("White");
  MakeRenderer("Ahead", MakeQuad("qa", {1, 1}), material, {0, 0, 0});
  MakeRenderer("Behind", MakeQuad("qb", {40, 40}), material, {0, 0, -20});
  Frame();
  const engine::Rasterizer picture = Picture();
  // The half-width viewport is 100 x 100 pixels showing 10 x 10 units: the unit quad sits at its centre.
  EXPECT_EQ(picture.GetPixel(50, 50), Color32(255, 255, 255, 255));
  EXPECT_EQ(picture.GetPixel(40, 50), Color32(0, 0, 0, 255));
  EXPECT_EQ(picture.GetPixel(150, 50), Color32(0, 0, 0, 255));
}

}  // namespace
}  // namespace render_test
