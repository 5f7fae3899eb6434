// The chapter arrow: its ribbon mesh (counts, sides, the tail, middle and head u rules, a curve too
// short for a middle, the joining indices), the accelerating "delta" sweep after its wait, restarted
// by each enable, and clear errors for missing parts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/render/mesh_filter.h"
#include "view/render/chapter_arrow.h"
#include "view/view_exports.h"
#include "view_render_test_support.h"

namespace {

using engine::Vector3;
using Vantor::View::ChapterArrow;

class ChapterArrowTest : public view_render_test::ViewRenderTest {
 protected:
  void SetUp() override { Vantor::View::RegisterViewExports(); }

  engine::Mesh* Ribbon(const Vector3& start, const Vector3& middle, const Vector3& end) {
    engine::Mesh* mesh = ChapterArrow::CreateMesh(start, end, middle, ChapterArrow::kUv9, ChapterArrow::kPointWidth,
                                                  ChapterArrow::kHws, ChapterArrow::kCount);
    return mesh;
  }
  // An arrow on an inactive object with its points, filter and renderer; activate it to create it.
  ChapterArrow* Arrow(float detilTime) {
    object_ = World().CreateObject("arrow");
    object_->SetActive(false);
    object_->AddComponent<engine::MeshFilter>();
    object_->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MakeMaterial("sweep"));
    auto* arrow = object_->AddComponent<ChapterArrow>();
    arrow->start = engine::Ref<engine::Transform>(Point("start", {0, 0, 0}));
    arrow->middle = engine::Ref<engine::Transform>(Point("middle", {100, 80, 0}));
    arrow->end = engine::Ref<engine::Transform>(Point("end", {200, 0, 0}));
    arrow->detilTime = detilTime;
    return arrow;
  }
  engine::Transform* Point(const std::string& name, const Vector3& at) {
    engine::SceneObject* p = World().CreateObject(name);
    p->GetTransform()->SetParent(object_->GetTransform());
    p->GetTransform()->SetLocalPosition(at);
    return p->GetTransform();
  }
  float Delta() { return object_->GetComponent<engine::MeshRenderer>()->GetMaterial()->GetFloat("delta"); }

  engine::SceneObject* object_ = nullptr;
};

TEST_F(ChapterArrowTest, AStraightRibbonStretchesOnlyItsMiddle) {
  engine::Mesh* mesh = Ribbon({0, 0, 0}, {100, 0, 0}, {200, 0, 0});
  ASSERT_EQ(mesh->VertexCount(), 102u);
  ASSERT_EQ(mesh->Triangles().size(), 300u);
  ASSERT_EQ(mesh->UV().size(), 102u);
  // Every pair: the first vertex on the same side, 30 wide.
  for (int i = 0; i <= 50; ++i) {
    EXPECT_NEAR(mesh->Vertices()[2 * i].y, -15.0f, 1e-4f) << i;
    EXPECT_NEAR(mesh->Vertices()[2 * i + 1].y, 15.0f, 1e-4f) << i;
    EXPECT_NEAR(mesh->Vertices()[2 * i].x, 4.0f * i, 1e-3f) << i;
    EXPECT_EQ(mesh->UV()[2 * i].y, 0.0f);
    EXPECT_EQ(mesh->UV()[2 * i + 1].y, 1.0f);
  }
  struct Point {
    int index;
    float u;
  };
  // 4 units a segment: the tail over the first 48 units, the head over the last 48.
  for (Point p : {Point{0, 0.0f}, Point{6, 0.2f}, Point{11, 44 / 120.0f}, Point{12, 0.4f}, Point{25, 0.5f},
                  Point{37, 0.4f + 0.2f * 100 / 104}, Point{38, 0.6f}, Point{44, 0.8f}, Point{50, 1.0f}})
    EXPECT_NEAR(mesh->UV()[2 * p.index].x, p.u, 1e-4f) << p.index;
  const std::vector<std::uint32_t> first(mesh->Triangles().begin(), mesh->Triangles().begin() + 6);
  EXPECT_EQ(first, (std::vector<std::uint32_t>{2, 0, 3, 0, 1, 3}));
  EXPECT_EQ(mesh->Triangles()[299], 101u);
}

TEST_F(ChapterArrowTest, AShortCurveHasNoMiddle) {
  engine::Mesh* mesh = Ribbon({0, 0, 0}, {30, 0, 0}, {60, 0, 0});  // 60 long: the tail ends at 48, the head began at 12
  for (int i = 0; i <= 50; ++i) {
    const float run = 1.2f * i;
    const float u = run < 48 ? run / 120 : 1 - (60 - run) / 120;
    EXPECT_NEAR(mesh->UV()[2 * i].x, u, 1e-4f) << i;
  }
}

TEST_F(ChapterArrowTest, TheBezierPointsAndTheirLength) {
  std::vector<Vector3> points;
  const float length = ChapterArrow::GetBeziers({0, 0, 0}, {50, 50, 0}, {100, 0, 0}, 2, points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[1], Vector3(50, 25, 0));
  EXPECT_NEAR(length, 2 * std::sqrt(50.0f * 50 + 25 * 25), 1e-3f);
  EXPECT_EQ(ChapterArrow::GetOffSetPoint({0, 10, 0}, {0, 0, 0}, 2), Vector3(2, 10, 0));
}

TEST_F(ChapterArrowTest, TheSweepWaitsThenAcceleratesToOne) {
  ChapterArrow* arrow = Arrow(0.5f);
  object_->SetActive(true);
  EXPECT_EQ(object_->GetComponent<engine::MeshFilter>()->GetMesh(), arrow->GetMesh());
  EXPECT_EQ(Delta(), 0.0f);
  Frame();
  EXPECT_EQ(Delta(), 0.0f);
  Frame();  // the wait ends: speed 4.5, delta 1.125 -> 1 at once with 0.25 s frames
  EXPECT_EQ(Delta(), 1.0f);
}

TEST_F(ChapterArrowTest, TheSweepStepsEachFrameAndRestartsOnEnable) {
  const auto frame = [this] { World().RunFrame(0.05); };
  Arrow(0.0f);
  object_->SetActive(true);
  std::vector<float> seen;
  for (int i = 0; i < 8 && Delta() < 1.0f; ++i) {
    frame();
    seen.push_back(Delta());
  }
  // speed += 2 dt, then delta += dt x speed. The frame the wait ends steps twice (in the routine pass,
  // then at the end of the frame): 0.205 + 0.21, then 0.215, 0.22, and 0.225 passes 1.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_NEAR(seen[0], 0.415f, 1e-4f);
  EXPECT_NEAR(seen[1], 0.63f, 1e-4f);
  EXPECT_NEAR(seen[2], 0.85f, 1e-4f);
  EXPECT_EQ(seen[3], 1.0f);

  object_->SetActive(false);
  object_->SetActive(true);
  EXPECT_EQ(Delta(), 0.0f);
  frame();
  EXPECT_NEAR(Delta(), 0.415f, 1e-4f);
  object_->SetActive(false);  // stopped mid-sweep
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_NEAR(Delta(), 0.415f, 1e-4f);
}

TEST_F(ChapterArrowTest, MissingPartsFailClearly) {
  ChapterArrow* arrow = Arrow(0.0f);
  arrow->middle = {};
  object_->SetActive(true);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "ChapterArrow on 'arrow' has no middle"), 1);
  engine::SceneObject* bare = World().CreateObject("bare");
  bare->AddComponent<ChapterArrow>();
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "ChapterArrow on 'bare' has no mesh filter"), 1);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "ChapterArrow on 'bare' has no mesh renderer"), 1);
}

}  // namespace
