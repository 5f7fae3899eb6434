// Meshes: channels copied into buffers that are kept, bounds computed or fixed, index lists checked.

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "render_test_support.h"

namespace render_test {
namespace {

// Builds small quads with MakeQuad and checks what a mesh keeps when its channels are refilled,
// swapped or refused. The vertex count ties the channels together: a swapped buffer must match it,
// and an index must lie below it. Version() rises when vertices are refilled or swapped and stands
// still when a swap is refused. The fixture adds nothing of its own to RenderTest.
class MeshTest : public RenderTest {};

TEST_F(MeshTest, RefillingWithAsManyVerticesKeepsTheBuffers) {
  Mesh* mesh = MakeQuad("quad");
  // These addresses are only compared later; equal ones show that the refill below used the same
  // storage.
  const Vector3* vertices = mesh->Vertices().data();
  const Vector2* uv = mesh->UV().data();
  const std::uint32_t* indices = mesh->Triangles().data();
  const std::uint64_t version = mesh->Version();

  mesh->Clear();
  EXPECT_EQ(mesh->VertexCount(), 0u);
  const std::vector<Vector3> moved{{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {2, 2, 0}};
  const std::vector<Vector2> uv2{{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  const std::vector<std::uint32_t> triangles{0, 2, 1, 1, 2, 3};
  // Positions go in before the indices. After Clear the vertex count is 0 and SetTriangles checks
  // against it, so even index 0 would be refused.
  mesh->SetVertices(moved);
  mesh->SetUV(uv2);
  ASSERT_TRUE(mesh->SetTriangles(std::span<const std::uint32_t>(triangles)));

  EXPECT_EQ(mesh->Vertices().data(), vertices);
  EXPECT_EQ(mesh->UV().data(), uv);
  EXPECT_EQ(mesh->Triangles().data(), indices);
  EXPECT_GT(mesh->Version(), version);
  EXPECT_EQ(mesh->Vertices()[3], Vector3(2, 2, 0));
}

TEST_F(MeshTest, SwappedBuffersTradePlacesOnlyAtTheVertexCount) {
  Mesh* mesh = MakeQuad("quad");
  const Vector3* old = mesh->Vertices().data();
  std::vector<Vector3> next{{1, 1, 0}, {3, 1, 0}, {1, 2, 0}, {3, 2, 0}};
  const Vector3* given = next.data();
  const std::uint64_t version = mesh->Version();
  ASSERT_TRUE(mesh->SwapVertices(next));
  EXPECT_EQ(mesh->Vertices().data(), given);
  EXPECT_EQ(next.data(), old);  // the old buffer comes back for the next fill
  EXPECT_GT(mesh->Version(), version);
  // x runs from 1 to 3 and y from 1 to 2, which gives the centre (2, 1.5, 0) and the size (2, 1,
  // 0).
  EXPECT_EQ(mesh->GetBounds(), engine::Bounds({2, 1.5f, 0}, {2, 1, 0}));  // computed bounds follow

  // A buffer of another length would leave indices past the vertices: refused, nothing changes.
  struct Case {
    const char* what;
    std::size_t size;
  };
  for (const Case& c : {Case{"shorter", 3}, Case{"longer", 5}, Case{"empty", 0}}) {
    std::vector<Vector3> wrong(c.size);
    std::vector<Vector2> wrongUv(c.size);
    std::vector<engine::Color> wrongColors(c.size);
    const std::uint64_t before = mesh->Version();
    EXPECT_FALSE(mesh->SwapVertices(wrong)) << c.what;
    EXPECT_FALSE(mesh->SwapUV(wrongUv)) << c.what;
    EXPECT_FALSE(mesh->SwapColors(wrongColors)) << c.what;
    EXPECT_EQ(wrong.size(), c.size) << c.what;
    EXPECT_EQ(mesh->VertexCount(), 4u) << c.what;
    EXPECT_EQ(mesh->Version(), before) << c.what;
  }
  std::vector<Vector2> uv(4, Vector2(0.5f, 0.5f));
  std::vector<engine::Color> colors(4, engine::Color(1, 0, 0, 1));
  EXPECT_TRUE(mesh->SwapUV(uv));
  // MakeQuad sets no colours, so a swap is measured against the 4 vertices, not against the
  // channel's earlier length.
  EXPECT_TRUE(mesh->SwapColors(colors));
  EXPECT_EQ(mesh->UV()[2], Vector2(0.5f, 0.5f));
  EXPECT_EQ(mesh->Colors()[3], engine::Color(1, 0, 0, 1));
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

  // Recalculating replaces even a fixed box: x from 500 to 501 and y from 0 to 1 give the centre
  // (500.5, 0.5, 0).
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
  // Each case has a single fault. The indices are signed so that -1 reaches the check as -1 and
  // not as a huge unsigned number.
  const Case cases[] = {
      {"not whole triangles", {0, 1, 2, 3}, 0, "4 indices are no whole number of triangles"},
      {"past the last vertex", {0, 1, 4}, 0, "index 4 is outside the 4 vertices"},
      {"negative", {0, -1, 2}, 0, "index -1 is outside the 4 vertices"},
      {"negative submesh", {0, 1, 2}, -1, "submesh -1 does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new quad and an emptied log for each case keep one refusal from hiding behind another.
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
  // The quad has one submesh, so writing to number 2 raises the count to 3 and leaves number 1
  // empty.
  ASSERT_TRUE(mesh->SetTriangles(std::span<const int>(second), 2));
  EXPECT_EQ(mesh->SubMeshCount(), 3);
  EXPECT_TRUE(mesh->Triangles(1).empty());
  EXPECT_EQ(mesh->Triangles(2), (std::vector<std::uint32_t>{1, 3, 2}));
  EXPECT_TRUE(mesh->Triangles(7).empty());
  // Zero indices are a whole number of triangles, so an empty list is accepted.
  EXPECT_TRUE(mesh->SetTriangles(std::span<const int>(), 0));
  mesh->SetSubMeshCount(1);
  EXPECT_EQ(mesh->SubMeshCount(), 1);
  EXPECT_TRUE(mesh->Triangles(2).empty());
}

}  // namespace
}  // namespace render_test
