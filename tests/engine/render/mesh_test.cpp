// Meshes: channels copied into buffers that are kept, bounds computed or fixed, index lists checked.

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "render_test_support.h"

namespace render_test {
namespace {

class MeshTest : public RenderTest {};

TEST_F(MeshTest, RefillingWithAsManyVerticesKeepsTheBuffers) {
  Mesh* mesh = MakeQuad("quad");
  const Vector3* vertices = mesh->Vertices().data();
  const Vector2* uv = mesh->UV().data();
  const std::uint32_t* indices = mesh->Triangles().data();
  const std::uint64_t version = mesh->Version();

  mesh->Clear();
  EXPECT_EQ(mesh->VertexCount(), 0u);
  const std::vector<Vector3> moved{{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {2, 2, 0}};
  const std::vector<Vector2> uv2{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const std::vector<std::uint32_t> triangles{0, 2, 1, 1, 2, 3};
  mesh->SetVertices(moved);
  mesh->SetUV(uv2);
  ASSERT_TRUE(mesh->SetTriangles(std::span<const std::uint32_t>(triangles)));

  EXPECT_EQ(mesh->Vertices().data(), vertices);
  EXPECT_EQ(mesh->UV().data(), uv);
  EXPECT_EQ(mesh->Triangles().data(), indices);
  EXPECT_GT(mesh->Version(), version);
  EXPECT_EQ(mesh->Vertices()[3], Vector3(2, 2, 0));
}

TEST_F(MeshTest, BoundsFollowThePositionsUntilTheyAreFixed) {
  Mesh* mesh = MakeQuad("quad", {2, 4});
  EXPECT_EQ(mesh->GetBounds(), engine::Bounds({0, 0, 0}, {2, 4, 0}));
  EXPECT_FALSE(mesh->BoundsFixed());

  const engine::Bounds box({0, 0, 0}, {1280, 100, 1280});
  mesh->SetBounds(box);
  const std::vector<Vector3> far{{500, 0, 0}, {501, 0, 0}, {500, 1, 0}};
  mesh->SetVertices(far);
  EXPECT_EQ(mesh->GetBounds(), box);  // fixed bounds stay whatever the positions do

  mesh->RecalculateBounds();
  EXPECT_EQ(mesh->GetBounds(), engine::Bounds({500.5f, 0.5f, 0}, {1, 1, 0}));
}

TEST_F(MeshTest, BadIndexListsAreRefusedAndTheSubmeshKeepsItsIndices) {
  struct Case {
    const char* what;
    std::vector<int> indices;
    int submesh;
    const char* problem;
  };
  const Case cases[] = {
      {"not whole triangles", {0, 1, 2, 3}, 0, "4 indices are no whole number of triangles"},
      {"past the last vertex", {0, 1, 4}, 0, "index 4 is outside the 4 vertices"},
      {"negative", {0, -1, 2}, 0, "index -1 is outside the 4 vertices"},
      {"negative submesh", {0, 1, 2}, -1, "submesh -1 does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mesh* mesh = MakeQuad("quad");
    log_.Clear();
    EXPECT_FALSE(mesh->SetTriangles(std::span<const int>(c.indices), c.submesh));
    EXPECT_EQ(mesh->Triangles(), (std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3}));
    EXPECT_TRUE(log_.Contains(std::string("Mesh 'quad': indices of submesh ") + std::to_string(c.submesh) +
                              " refused: " + c.problem));
  }
}

TEST_F(MeshTest, ASubmeshPastTheCountIsAddedAndAnEmptyListIsFine) {
  Mesh* mesh = MakeQuad("quad");
  const std::vector<int> second{1, 3, 2};
  ASSERT_TRUE(mesh->SetTriangles(std::span<const int>(second), 2));
  EXPECT_EQ(mesh->SubMeshCount(), 3);
  EXPECT_TRUE(mesh->Triangles(1).empty());
  EXPECT_EQ(mesh->Triangles(2), (std::vector<std::uint32_t>{1, 3, 2}));
  EXPECT_TRUE(mesh->Triangles(7).empty());
  EXPECT_TRUE(mesh->SetTriangles(std::span<const int>(), 0));
  mesh->SetSubMeshCount(1);
  EXPECT_EQ(mesh->SubMeshCount(), 1);
  EXPECT_TRUE(mesh->Triangles(2).empty());
}

}  // namespace
}  // namespace render_test
