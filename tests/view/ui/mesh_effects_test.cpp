// TEffectUtils' mesh effects on small triangle streams: shadow alpha, the outline's blocks at each
// detail level with the source last, gradients (height 0 included), flips that keep the triangles'
// facing, bounds, and effects skipped on an object that is inactive itself.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_mesh_builder.h"
#include "foundation/scripting/lod_ctrl.h"
#include "view/ui/detail_level.h"
#include "view/ui/t_effect_utils.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::UIMeshBuilder;
using engine::UIVertex;
using engine::Vector3;
using Vantor::View::TEffectUtils;

// Starts from the engine's default vertex, so fields not set here keep its values. uv0 is derived
// from the position, which lets a test tie a moved copy back to its source corner.
UIVertex Vert(float x, float y, std::uint8_t alpha = 255) {
  UIVertex v = engine::kSimpleVertex;
  v.position = {x, y, 0};
  v.color = {10, 20, 30, alpha};
  v.uv0 = {x / 100.0f, y / 100.0f};
  return v;
}

// One quad over (x0, y0)-(x1, y1): two triangles.
void AddQuad(UIMeshBuilder& b, float x0, float y0, float x1, float y1, std::uint8_t alpha = 255) {
  const UIVertex quad[] = {Vert(x0, y0, alpha), Vert(x0, y1, alpha), Vert(x1, y1, alpha), Vert(x1, y0, alpha)};
  b.AddUIVertexQuad(quad);
}

// Flattens the builder to three vertices per triangle, so a quad added from four corners comes
// back as six. The sizes and offsets in the tests below count these six.
std::vector<UIVertex> StreamOf(const UIMeshBuilder& b) {
  std::vector<UIVertex> out;
  b.GetUIVertexStream(out);
  return out;
}

// Twice the signed area of each triangle: its sign is the facing.
std::vector<float> Windings(const std::vector<UIVertex>& stream) {
  std::vector<float> out;
  // Testing i + 2 against the size, rather than i against size - 2, keeps the unsigned arithmetic
  // from wrapping on an empty stream and leaves out an incomplete last triangle.
  for (std::size_t i = 0; i + 2 < stream.size(); i += 3) {
    const Vector3 a = stream[i].position, b = stream[i + 1].position, c = stream[i + 2].position;
    // For (0,0), (0,10), (10,10) this gives 0 * 10 - 10 * 10 = -100. Mirroring x turns the last
    // corner into (-10,10) and the result into +100, so an uncorrected mirror shows up as a
    // changed sign.
    out.push_back((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  }
  return out;
}

class MeshEffectsTest : public ViewUiTest {
 protected:
  // Initialised while the fixture is constructed, before SetUp runs, so World() has to work by
  // then. Each test gets its own fixture and object, so deactivating it in one test does not reach
  // the next.
  engine::SceneObject* object_ = World().CreateObject("text");
};

TEST_F(MeshEffectsTest, AShadowComesFirstAndNeverTakesAlphaZero) {
  UIMeshBuilder b;
  AddQuad(b, 0, 0, 10, 10, 0);  // fully transparent source
  const std::vector<UIVertex> source = StreamOf(b);
  // The mesh doubles from 6 to 12 vertices: the moved copies fill the first half and the source
  // follows, so copy i pairs with source vertex 6 + i.
  TEffectUtils::ApplyShadow(object_, b, Color(1, 0, 0, 0.5f), 2, -3);
  const std::vector<UIVertex> out = StreamOf(b);
  ASSERT_EQ(out.size(), 12u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(out[i].position, source[i].position + Vector3(2, -3, 0));
    EXPECT_EQ(out[i].color, (Color32{255, 0, 0, 1}));  // floor(0 * 128 / 255) = 0, raised to 1
    EXPECT_EQ(out[i].normal, Vector3(0, 0, 0));
    EXPECT_EQ(out[i].uv0, source[i].uv0);
    EXPECT_EQ(out[6 + i], source[i]);  // the source, untouched, on top
  }
}

TEST_F(MeshEffectsTest, ShadowAlphaIsTheProductOverTwoFiftyFiveRoundedDown) {
  std::vector<UIVertex> verts{Vert(0, 0, 200), Vert(1, 0, 255), Vert(0, 1, 3)};
  // The range 1 to 3 excludes its end, so vertices 1 and 2 become the shadow in place and their
  // unchanged copies are appended, giving 3 + 2 = 5. Vertex 0 would drop to 100 if it were
  // included.
  TEffectUtils::ApplyShadowZeroAlloc(verts, Color32{0, 0, 0, 128}, 1, 3, 1, 1);
  ASSERT_EQ(verts.size(), 5u);
  EXPECT_EQ(verts[0].color.a, 200);  // outside the range
  EXPECT_EQ(verts[1].color.a, 128);  // 255 * 128 / 255
  EXPECT_EQ(verts[2].color.a, 1);    // 3 * 128 / 255 = 1.5
  EXPECT_EQ(verts[3], Vert(1, 0, 255));
  EXPECT_EQ(verts[4], Vert(0, 1, 3));
  // The stream now holds 5 vertices, so an end of 6 lies beyond it; the next call has a valid end
  // but a start after it.
  EXPECT_THROW(TEffectUtils::ApplyShadowZeroAlloc(verts, Color32{}, 2, 6, 0, 0), std::out_of_range);
  EXPECT_THROW(TEffectUtils::ApplyShadowZeroAlloc(verts, Color32{}, 3, 2, 0, 0), std::out_of_range);
}

struct OutlineCase {
  int level;
  float y;
  std::vector<Vector3> offsets;  // of the blocks before the source, in order
};

class OutlineTest : public MeshEffectsTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlineTest, OutlineBlocksFollowThePassOrderAndTheSourceIsLast) {
  const OutlineCase& c = GetParam();
  // Through the scripts' detail level itself, so the effect follows what LODCtrl sets.
  Vantor::View::SetDetailLevelSource(nullptr);
  // The level is static and read by the effect, so it must be set before ApplyOutLine and put back
  // to High at the end, or later tests would inherit this case's level.
  Vantor::Utils::LODCtrl::level = static_cast<Vantor::Utils::LODLevel>(c.level);
  UIMeshBuilder b;
  AddQuad(b, 0, 0, 10, 10);
  const std::vector<UIVertex> source = StreamOf(b);
  TEffectUtils::ApplyOutLine(object_, b, Color(0, 0, 0, 1), 1, c.y);
  const std::vector<UIVertex> out = StreamOf(b);
  const std::size_t n = source.size();
  // Six source vertices give 6 * (4 + 1) = 30 at level 1 and 6 * (8 + 1) = 54 at level 2. A wrong
  // size stops here, before the loops index the stream.
  ASSERT_EQ(out.size(), n * (c.offsets.size() + 1));
  for (std::size_t block = 0; block < c.offsets.size(); ++block)
    for (std::size_t i = 0; i < n; ++i)
      EXPECT_EQ(out[block * n + i].position, source[i].position + c.offsets[block]) << "block " << block;
  for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(out[c.offsets.size() * n + i], source[i]);
  Vantor::Utils::LODCtrl::level = Vantor::Utils::LODLevel::High;
}

// Level 1 runs the four diagonal passes; level 2 runs the same four first and then the four along
// the axes. The order of the offsets matters because each block is compared by its position in the
// stream.
INSTANTIATE_TEST_SUITE_P(
    Levels, OutlineTest,
    ::testing::Values(OutlineCase{1, 2, {{1, 2, 0}, {1, -2, 0}, {-1, 2, 0}, {-1, -2, 0}}},
                      OutlineCase{2, 2,
                                  {{1, 2, 0}, {1, -2, 0}, {-1, 2, 0}, {-1, -2, 0}, {-1, 0, 0}, {0, -2, 0}, {1, 0, 0}, {0, 2, 0}}},
                      // y = 0 still runs every pass; the copies coincide in pairs.
                      OutlineCase{2, 0,
                                  {{1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}}}),
    [](const ::testing::TestParamInfo<OutlineCase>& param) {
      // Two cases share level 2, and gtest needs unique names within a suite, so the one with y =
      // 0 becomes Level2FlatY.
      return "Level" + std::to_string(param.param.level) + (param.param.y == 0 ? "FlatY" : "");
    });

TEST_F(MeshEffectsTest, AGradientRunsFromColourTwoAtTheBottomToColourOneAtTheTop) {
  UIMeshBuilder b;
  AddQuad(b, 0, 0, 10, 100);
  TEffectUtils::ApplyGradientColor(object_, b, Color(1, 1, 1, 1), Color(0, 0, 0, 0));
  for (const UIVertex& v : StreamOf(b)) {
    // The quad has vertices only at y = 0 and y = 100, so any threshold between them separates the
    // two ends. Alpha is blended along with the colour, and the vertices' own colour does not show
    // through.
    const std::uint8_t expected = v.position.y > 50 ? 255 : 0;
    EXPECT_EQ(v.color, (Color32{expected, expected, expected, expected}));
  }
  // All on one line: height 0, every vertex takes colour2 (not the 0 / 0 of the plain formula).
  UIMeshBuilder flat;
  const UIVertex tri[] = {Vert(0, 5), Vert(10, 5), Vert(20, 5)};
  flat.AddUIVertexTriangleStream(tri);
  TEffectUtils::ApplyGradientColor(object_, flat, Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  for (const UIVertex& v : StreamOf(flat)) EXPECT_EQ(v.color, (Color32{0, 0, 255, 255}));
  // An empty stream stays empty.
  UIMeshBuilder empty;
  TEffectUtils::ApplyGradientColor(object_, empty, Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  EXPECT_EQ(empty.VertexCount(), 0);
}

TEST_F(MeshEffectsTest, FlipsSqueezeAndMirrorThePictureAndKeepEveryTrianglesFacing) {
  RectTransform* rect = MakeRect(canvas_, "image", Vector2{100, 50});  // pivot (0.5, 0.5): x -50..50
  UIMeshBuilder b;
  AddQuad(b, -50, -25, 50, 25);
  // Taken before the flips, as the reference sign. Both triangles of the quad face the same way,
  // so facing[0] stands for the whole mesh.
  const std::vector<float> facing = Windings(StreamOf(b));
  TEffectUtils::AddFlipLR(rect, b);
  std::vector<UIVertex> out = StreamOf(b);
  ASSERT_EQ(out.size(), 12u);
  const engine::Rect bounds = TEffectUtils::GetRect(out);
  EXPECT_EQ(bounds, engine::Rect(-50, -25, 100, 50));  // the two halves fill the rectangle again
  // Zero is allowed on both sides because the squeezed half and its mirror meet at x = 0.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_LE(out[i].position.x, 0.0f);
  for (std::size_t i = 6; i < 12; ++i) EXPECT_GE(out[i].position.x, 0.0f);
  for (float w : Windings(out)) EXPECT_EQ(w > 0, facing[0] > 0);

  TEffectUtils::AddFlipBT(rect, b);
  out = StreamOf(b);
  ASSERT_EQ(out.size(), 24u);  // four mirrored quarters
  EXPECT_EQ(TEffectUtils::GetRect(out), engine::Rect(-50, -25, 100, 50));
  for (float w : Windings(out)) EXPECT_EQ(w > 0, facing[0] > 0);
}

TEST_F(MeshEffectsTest, AnObjectInactiveItselfKeepsItsMeshAndBoundsOfNothingAreTheStartingExtremes) {
  RectTransform* rect = MakeRect(canvas_, "image", Vector2{100, 50});
  UIMeshBuilder b;
  AddQuad(b, 0, 0, 10, 10);
  const std::vector<UIVertex> before = StreamOf(b);
  object_->SetActive(false);
  // The first four effects check object_ and the two flips check the rect's own object, so both
  // have to be inactive for the mesh to stay as it was.
  rect->GetSceneObject()->SetActive(false);
  TEffectUtils::ApplyShadow(object_, b, Color(1, 1, 1, 1), 1, 1);
  TEffectUtils::ApplyOutLine(object_, b, Color(1, 1, 1, 1), 1, 1);
  TEffectUtils::ApplyGradientColor(object_, b, Color(1, 1, 1, 1), Color(0, 0, 0, 1));
  TEffectUtils::ApplyPicMask(object_, b);
  TEffectUtils::AddFlipLR(rect, b);
  TEffectUtils::AddFlipBT(rect, b);
  EXPECT_EQ(StreamOf(b), before);

  // The size is the maximum minus the minimum, here -2147483648 - 2147483648 = -4294967296. A
  // negative size therefore marks bounds that no vertex has touched.
  EXPECT_EQ(TEffectUtils::GetRect({}), engine::Rect(2147483648.0f, 2147483648.0f, -4294967296.0f, -4294967296.0f));
}

TEST_F(MeshEffectsTest, APictureMaskPutsEachVertexsPlaceInItsBoundsIntoTheNormal) {
  UIMeshBuilder b;
  AddQuad(b, 10, 20, 30, 60, 7);
  TEffectUtils::ApplyPicMask(object_, b);
  for (const UIVertex& v : StreamOf(b)) {
    EXPECT_EQ(v.color, (Color32{255, 255, 255, 255}));
    // The bounds are 20 wide and 40 high from (10, 20), so corner (30, 20) gets (20 / 20, 0 / 40,
    // 1) = (1, 0, 1). The source alpha of 7 is replaced by 255.
    EXPECT_EQ(v.normal, Vector3((v.position.x - 10) / 20, (v.position.y - 20) / 40, 1));
  }
}

}  // namespace
}  // namespace view_ui_test
