// Tree batches: shapes merged into one mesh, camera facing and back-to-front order, shapes that content
// gets wrong, the record pool, and the world map's refillable tile trees.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "view/render/tree_renderer.h"
#include "view/render/world_map_tree_renderer.h"
#include "view/view_exports.h"
#include "view_render_test_support.h"

namespace tree_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Vantor::View::TreeMeshPrefab;
using Vantor::View::TreeRenderer;
using Vantor::View::TreeSprite;
using Vantor::View::WorldMapTreeRenderer;

// Builds tree groups from small quad shapes and checks the merged mesh they produce. A group takes
// one record per position from a shared pool, pairs it with the shape of the same index,
// optionally sorts and turns the records towards a camera, and writes all corners into one mesh.
// The world map variant is set up once through Init and then refilled with ResetMesh, keeping its
// records and mesh between refills. Shapes that can't be used are logged and skipped while the
// other trees are still built.
std::shared_ptr<TreeMeshPrefab> Shape(std::vector<int> triangles = {0, 2, 1, 0, 3, 2}, float size = 1) {
  auto s = std::make_shared<TreeMeshPrefab>();
  // Corner order is bottom left, bottom right, top left, top right, with the origin in the middle
  // of the bottom edge, so a tree stands on its position. The uvs below follow the same order and
  // cover the left half of the texture.
  s->vertices = {Vector3(-size, 0, 0), Vector3(size, 0, 0), Vector3(-size, 2 * size, 0), Vector3(size, 2 * size, 0)};
  s->uvs = {Vector2(0, 0), Vector2(0.5f, 0), Vector2(0, 1), Vector2(0.5f, 1)};
  s->triangles = std::move(triangles);
  return s;
}

// The world map as far as its trees need it.
class TestOwner : public Vantor::View::WorldMapTreeOwner {
 public:
  engine::Material* TreeMaterial() const override { return material.Get(); }
  engine::Camera* TreeCamera() const override { return camera.Get(); }
  engine::Ref<engine::Material> material;
  engine::Ref<engine::Camera> camera;
};

class TreeTest : public view_render_test::ViewRenderTest {
 protected:
  void SetUp() override { Vantor::View::RegisterViewExports(); }

  // A group not yet started (isAutoCreate off), with its own filter.
  TreeRenderer* MakeGroup(std::vector<Vector3> positions, std::vector<std::uint8_t> shapes) {
    engine::SceneObject* object = World().CreateObject("trees");
    auto* group = object->AddComponent<TreeRenderer>();
    group->mf = object->AddComponent<engine::MeshFilter>();
    group->mr = object->AddComponent<engine::MeshRenderer>();
    group->isAutoCreate = false;
    // Two shapes that differ in size and triangle order. A case that adds one more gets it as
    // index 2.
    group->prefabs = {Shape(), Shape({1, 0, 2, 3, 1, 2}, 2)};
    group->childrenPos = std::move(positions);
    // Runs parallel to childrenPos: entry i names the shape of the tree at position i.
    group->childrenIndex = std::move(shapes);
    return group;
  }
};

TEST_F(TreeTest, AGroupMergesItsTreesIntoOneMesh) {
  TreeRenderer* group = MakeGroup({{0, 0, 0}, {5, 0, 0}}, {0, 0});
  group->scale = 2;
  group->Create();
  const engine::Mesh& mesh = *group->mf->GetMesh();
  // Each tree's indices are shifted by the corners before it: the second tree's 0, 2, 1 become 4,
  // 6, 5.
  EXPECT_EQ(mesh.Triangles(0), (std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}));
  ASSERT_EQ(mesh.VertexCount(), 8u);
  // Scale applies to the shape and not to the tree's position: 5 + 1 * 2 = 7. The top edge at 2
  // becomes 4 in the same way, which gives the bounds checked below.
  EXPECT_EQ(mesh.Vertices()[5], Vector3(7, 0, 0));  // second tree, corner 1 scaled by 2
  EXPECT_EQ(mesh.UV()[7], Vector2(0.5f, 1));
  EXPECT_TRUE(mesh.Colors().empty());
  EXPECT_TRUE(mesh.IsDynamic());
  EXPECT_EQ(mesh.GetBounds().max(), Vector3(7, 4, 0));
}

// Depth is measured along the camera's forward axis. At first that is +z, so the depths are the z
// values 3, 10 and 7, drawn as 10, 7, 3 so that nearer trees cover farther ones.
TEST_F(TreeTest, SortedGroupsDrawFarthestFirstAndFaceTheCamera) {
  engine::Camera* camera = MakeCamera("eye", {0, 0, 0});
  TreeRenderer* group = MakeGroup({{0, 0, 3}, {1, 0, 10}, {2, 0, 7}}, {0, 0, 0});
  group->rcamera = camera;
  group->isSort = true;
  group->faceToCamera = true;
  group->Create();
  std::vector<float> depths;
  for (const auto& tree : group->sprites) depths.push_back(tree->sortZ);
  EXPECT_EQ(depths, (std::vector<float>{10, 7, 3}));
  // The tree at (1, 0, 10) is first, and its left corner lies 1 to the left, at x = 0.
  EXPECT_EQ(group->mf->GetMesh()->Vertices()[0], Vector3(0, 0, 10));

  // Every frame the trees turn with the camera.
  const engine::Quaternion turned = engine::Quaternion::Euler(0, 90, 0);
  camera->GetTransform()->SetRotation(turned);
  Frame();
  EXPECT_EQ(group->sprites[0]->quaternion, turned);
  // Facing +x now, depth is x: the tree at x = 2 draws first, its left corner turned to +z.
  EXPECT_EQ(group->sprites[0]->position, Vector3(2, 0, 7));
  // With the yaw of 90 degrees the corner offset (-1, 0, 0) becomes (0, 0, 1), so 7 + 1 = 8.
  EXPECT_EQ(group->mf->GetMesh()->Vertices()[0], Vector3(2, 0, 8));
}

// In each case tree 0 is good and tree 1 is not, so one record and four corners remain. The four
// messages differ, so each is counted once although the log runs on through the cases.
TEST_F(TreeTest, TreesWithABadShapeAreLeftOutWithAnError) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> index;
    std::shared_ptr<TreeMeshPrefab> extra;  // shape 2
    const char* error;
  };
  auto fewCorners = Shape();
  fewCorners->vertices.resize(3);
  const Case cases[] = {
      {"index past the shapes", {0, 7}, nullptr, "TreeRenderer trees: tree 1: shape 7 outside the 2 shapes; left out"},
      {"no index", {0}, nullptr, "TreeRenderer trees: tree 1 has no shape index (1 given); left out"},
      {"three corners", {0, 2}, fewCorners,
       "TreeRenderer trees: tree 1: shape 2 needs 4 corners, 4 uvs and 6 indices, has 3, 4 and 6; left out"},
      {"index no corner", {0, 2}, Shape({0, 1, 4, 0, 1, 2}), "TreeRenderer trees: tree 1: shape 2 index 4 is no corner; left out"},
  };
  for (const Case& c : cases) {
    TreeRenderer* group = MakeGroup({{0, 0, 0}, {1, 0, 0}}, c.index);
    if (c.extra) group->prefabs.push_back(c.extra);
    group->Create();
    EXPECT_EQ(group->sprites.size(), 1u) << c.what;
    EXPECT_EQ(group->mf->GetMesh()->VertexCount(), 4u) << c.what;
    EXPECT_EQ(log_.Count(engine::LogLevel::Error, c.error), 1) << c.what;
  }
}

TEST_F(TreeTest, TreeRecordsComeFromThePoolAndGoBack) {
  TreeRenderer* group = MakeGroup({{0, 0, 0}, {1, 0, 0}}, {0, 1});
  // With this set the group builds itself when the first frame starts it, without a call to
  // Create.
  group->isAutoCreate = true;
  Frame();  // Start builds the group
  ASSERT_EQ(group->sprites.size(), 2u);
  const std::shared_ptr<TreeSprite> first = group->sprites[0];
  // Building again gives the old records back first (oldest reused first).
  group->Create();
  // Create returns both records in order before it takes new ones, so the first returned is the
  // first taken. This holds as long as the pool has no older spare records.
  EXPECT_EQ(group->sprites[0], first);
  World().Destroy(group->GetSceneObject());
  // Destroy takes effect during the frame, and only then are the records back in the pool.
  Frame();
  EXPECT_EQ(TreeSprite::Get(), first);
}

class WorldMapTreeTest : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    owner_ = World().CreateObject("map")->AddComponent<TestOwner>();
    owner_->material = MakeMaterial("trees");
    owner_->camera = MakeCamera("map camera", {0, 10, -10});
    tile_ = World().CreateObject("tile");
    // Away from the origin, so a renderer that is not placed relative to its tile would show up in
    // the checks.
    tile_->GetTransform()->SetPosition({100, 0, 0});
    trees_ = World().CreateObject("tile trees")->AddComponent<WorldMapTreeRenderer>();
    trees_->Init(owner_, tile_->GetTransform(), 8);
  }

  // Shows n trees in a row at x = 0, 1, 2 and so on, all with shape 0; at is the renderer's
  // position within its tile.
  void Show(std::size_t n, const Vector3& at = {1, 0, 2}) {
    std::vector<Vector3> positions;
    for (std::size_t i = 0; i < n; ++i) positions.emplace_back(static_cast<float>(i), 0, 0);
    trees_->ResetMesh(at, {Shape()}, positions, std::vector<std::uint8_t>(n, 0));
  }

  TestOwner* owner_ = nullptr;
  engine::SceneObject* tile_ = nullptr;
  WorldMapTreeRenderer* trees_ = nullptr;
};

TEST_F(WorldMapTreeTest, InitPutsTheRendererUnderItsTileWithTheMapsMaterialAndCamera) {
  EXPECT_EQ(trees_->GetTransform()->GetParent(), tile_->GetTransform());
  EXPECT_EQ(trees_->GetTransform()->GetLocalPosition(), Vector3::zero);
  EXPECT_EQ(trees_->mr->GetSharedMaterial(), owner_->material.Get());
  EXPECT_EQ(trees_->mr->sortingOrder, 9);
  EXPECT_EQ(trees_->rcamera.Get(), owner_->camera.Get());
  // The count given to Init is prepared in advance: 8 records, and room for 8 * 4 = 32 vertices.
  EXPECT_EQ(trees_->sprites.size(), 8u);
  EXPECT_GE(trees_->vertices.capacity(), 32u);
}

// Five trees need 5 * 4 = 20 corners and 5 * 6 = 30 indices. The three records left over from the
// set of eight are switched off but kept, so length, not sprites.size(), tells how many trees are
// shown.
TEST_F(WorldMapTreeTest, RefillsReuseTheRecordsAndGrowOnlyWhenLarger) {
  Show(8);
  const std::shared_ptr<TreeSprite> first = trees_->sprites[0];
  Show(5);
  const engine::Mesh* mesh = trees_->mf->GetMesh();
  EXPECT_EQ(trees_->length, 5);
  EXPECT_EQ(mesh->VertexCount(), 20u);
  EXPECT_EQ(mesh->Triangles(0).size(), 30u);
  for (std::size_t i = 5; i < 8; ++i) EXPECT_FALSE(trees_->sprites[i]->enable) << i;
  EXPECT_EQ(trees_->sprites[0], first);
  EXPECT_EQ(trees_->GetTransform()->GetLocalPosition(), Vector3(1, 0, 2));
  EXPECT_EQ(trees_->sprites[0]->quaternion, owner_->camera->GetTransform()->GetRotation());

  Show(3500);
  EXPECT_EQ(trees_->sprites.size(), 3500u);
  EXPECT_EQ(trees_->mf->GetMesh()->VertexCount(), 14000u);

  // An empty set must empty the mesh too, or the 3500 trees before it would stay visible.
  Show(0);
  EXPECT_EQ(trees_->mf->GetMesh()->VertexCount(), 0u);
  EXPECT_TRUE(trees_->mf->GetMesh()->Triangles(0).empty());
}

TEST_F(WorldMapTreeTest, ClearMeshHidesTheTreesUntilTheNextSet) {
  Show(2);
  engine::Mesh* mesh = trees_->mf->GetMesh();
  trees_->ClearMesh();
  EXPECT_EQ(trees_->mf->GetMesh(), nullptr);
  Show(2);
  // The same mesh object comes back: ClearMesh only takes it out of the filter, and the next set
  // fills it again.
  EXPECT_EQ(trees_->mf->GetMesh(), mesh);
}

TEST_F(WorldMapTreeTest, WithoutACameraResetMeshIsRefusedAndBadShapesAreLeftOut) {
  // A bad shape takes no slot: the trees shown stay the first entries.
  trees_->ResetMesh({0, 0, 0}, {Shape()}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 3, 0});
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "WorldMapTreeRenderer tile trees: tree 1: shape 3 outside the 1 shapes; left out"), 1);
  EXPECT_EQ(trees_->length, 2);
  // Tree 2 moves up into slot 1 because tree 1 was dropped, which keeps the first length records
  // free of gaps.
  EXPECT_EQ(trees_->sprites[1]->position, Vector3(2, 0, 0));
  // Index 6 is the first of the second tree shown. It counts from corner 4, so the dropped tree
  // takes up no corners either.
  EXPECT_EQ(trees_->mf->GetMesh()->Triangles(0)[6], 4u + 0u);

  World().Destroy(owner_->camera->GetSceneObject());
  Frame();
  trees_->ResetMesh({0, 0, 0}, {Shape()}, {{0, 0, 0}}, {0});
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "WorldMapTreeRenderer tile trees: ResetMesh needs the world map's camera"), 1);
  // Still 2 and not 1: the refused call leaves the earlier trees as they were.
  EXPECT_EQ(trees_->length, 2);
}

}  // namespace
}  // namespace tree_test
