#pragma once
// engine::Mesh: recorded geometry: positions, two texture channels, colours and 32-bit index lists per
// submesh (three indices a triangle), with bounds. An engine object that code and scripts make
// (Mesh.Create, `Mesh()` from Lua); the asset store owns it (destroy it with AssetStore::Destroy).
//
// Contract
// - Setting a channel copies into the mesh's own buffer, which keeps its capacity: a mesh refilled
//   every frame with as many vertices allocates nothing after the first fill. Clear() empties every
//   channel and index list, keeping the buffers.
// - Indices are checked when set: a list whose length is no multiple of 3, or an index at or past the
//   vertex count, is refused (logged, false; the submesh keeps its indices).
// - Bounds: computed from the positions whenever they are set, until SetBounds fixes them; fixed
//   bounds stay whatever the positions do (RecalculateBounds computes them once more and fixes them).
// - Version() grows with every change, for caches of what the mesh holds.
// - Dynamic: a flag that says the mesh is refilled often (recorded; changes nothing here).
// Thread: main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Mesh final : public Object {
 public:
  static Mesh* Create(std::string name = "Mesh");
  // A copy of every channel, index list, the bounds and the dynamic flag, owned by the asset store.
  static Mesh* CreateCopy(const Mesh& source, std::string name);
  explicit Mesh(std::string name) : Object(std::move(name)) {}

  void MarkDynamic() { dynamic_ = true; }
  bool IsDynamic() const { return dynamic_; }

  void SetVertices(std::span<const Vector3> vertices);
  void SetUV(std::span<const Vector2> uv);
  void SetUV2(std::span<const Vector2> uv);
  void SetColors(std::span<const Color> colors);
  // Trade buffers instead of copying: the mesh takes `buffer` as its channel and hands its old buffer
  // back in it, so a batch refilling every vertex each frame writes the next frame into what it got
  // back. Only for a buffer of the mesh's vertex count (the indices stay valid); any other is refused
  // (false, nothing changes).
  bool SwapVertices(std::vector<Vector3>& buffer);
  bool SwapUV(std::vector<Vector2>& buffer);
  bool SwapColors(std::vector<Color>& buffer);
  const std::vector<Vector3>& Vertices() const { return vertices_; }
  const std::vector<Vector2>& UV() const { return uv_; }
  const std::vector<Vector2>& UV2() const { return uv2_; }
  const std::vector<Color>& Colors() const { return colors_; }
  std::size_t VertexCount() const { return vertices_.size(); }

  // Grows or shrinks the submesh list (at least 1); dropped submeshes lose their indices.
  void SetSubMeshCount(int count);
  int SubMeshCount() const { return static_cast<int>(submeshes_.size()); }
  // Submesh indices; a submesh past the count is added (the count grows to it).
  bool SetTriangles(std::span<const std::uint32_t> indices, int submesh = 0);
  bool SetTriangles(std::span<const int> indices, int submesh = 0);
  // Why such indices would be refused; empty when they are fine.
  std::string IndexProblem(std::span<const int> indices, int submesh) const;
  std::string IndexProblem(std::span<const std::uint32_t> indices, int submesh) const;
  // Empty for a submesh outside the count.
  const std::vector<std::uint32_t>& Triangles(int submesh = 0) const;

  const Bounds& GetBounds() const { return bounds_; }
  void SetBounds(const Bounds& bounds);
  bool BoundsFixed() const { return boundsFixed_; }
  void RecalculateBounds();

  void Clear();
  std::uint64_t Version() const { return version_; }

 private:
  template <class Index>
  bool StoreTriangles(std::span<const Index> indices, int submesh);
  void Changed() { ++version_; }
  void ComputeBounds();

  bool dynamic_ = false;
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<Color> colors_;
  std::vector<std::vector<std::uint32_t>> submeshes_ = std::vector<std::vector<std::uint32_t>>(1);
  Bounds bounds_;
  bool boundsFixed_ = false;
  std::uint64_t version_ = 1;
};

}  // namespace engine
