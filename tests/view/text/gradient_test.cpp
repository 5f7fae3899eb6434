// Gradient on a graphic's rebuilt mesh and on a plain mesh: three heights, one height (all take
// bottomColor), and nothing while it is disabled.

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/ui/image.h"
#include "text_fixture.h"
#include "view/text/gradient.h"

namespace view_text_test {
namespace {

using Vantor::View::Gradient;

class GradientTest : public TextTest {
 protected:
  // This initializer runs once the TextTest base is constructed, so canvas_ must already be set by
  // then; setting it in SetUp would be too late.
  Gradient* gradient_ = canvas_->GetSceneObject()->AddComponent<Gradient>();
};

UIVertex At(float y) {
  UIVertex v = engine::kSimpleVertex;
  v.position = {0, y, 0};
  return v;
}

TEST_F(GradientTest, LowestTakesBottomHighestTopAndTheMiddleTheInterpolation) {
  gradient_->topColor = Color32(200, 100, 0, 255);
  gradient_->bottomColor = Color32(0, 0, 100, 55);
  // The heights are out of order, so the extremes must be searched for: -5 is lowest, 15 highest,
  // and 5 gives (5 + 5) / (15 + 5) = 0.5.
  std::vector<UIVertex> verts{At(5), At(-5), At(15)};
  gradient_->ModifyVertices(verts);
  EXPECT_EQ(verts[1].color, Color32(0, 0, 100, 55));
  EXPECT_EQ(verts[2].color, Color32(200, 100, 0, 255));
  EXPECT_EQ(verts[0].color, Color32::Lerp(gradient_->bottomColor, gradient_->topColor, 0.5f));

  // Equal heights leave a span of 0, which cannot serve as a divisor for the interpolation.
  std::vector<UIVertex> flat{At(3), At(3)};
  gradient_->ModifyVertices(flat);
  for (const UIVertex& v : flat) EXPECT_EQ(v.color, gradient_->bottomColor);
  std::vector<UIVertex> none;
  gradient_->ModifyVertices(none);
  EXPECT_TRUE(none.empty());
}

TEST_F(GradientTest, PaintsTheGraphicAfterItsRebuildAndAPlainMeshsColours) {
  TText* t = MakeText("ab", {100, 20});
  auto* effect = t->GetSceneObject()->AddComponent<Gradient>();
  std::vector<UIVertex> s = Stream(t);
  // Two glyphs of two triangles each, three vertices per triangle, make 12.
  ASSERT_EQ(s.size(), 12u);
  EXPECT_EQ(s[0].color, effect->topColor);     // a top-left corner
  EXPECT_EQ(s[4].color, effect->bottomColor);  // a bottom-left one

  engine::Mesh mesh("m");
  const Vector3 positions[] = {{0, 0, 0}, {0, 10, 0}, {0, 20, 0}};
  mesh.SetVertices(positions);
  effect->ModifyMesh(&mesh);
  // The mesh was given positions only, so the effect itself has to supply one colour per vertex.
  ASSERT_EQ(mesh.Colors().size(), 3u);
  EXPECT_EQ(Color32(mesh.Colors()[0]), effect->bottomColor);
  EXPECT_EQ(Color32(mesh.Colors()[2]), effect->topColor);

  effect->SetEnabled(false);
  s = Stream(t);
  EXPECT_EQ(s[4].color, Color32(255, 255, 255, 255));
  // A fresh mesh is needed because the first one already holds colours; an empty list here shows
  // that the disabled effect wrote nothing.
  engine::Mesh untouched("u");
  untouched.SetVertices(positions);
  effect->ModifyMesh(&untouched);
  EXPECT_TRUE(untouched.Colors().empty());
}

}  // namespace
}  // namespace view_text_test
