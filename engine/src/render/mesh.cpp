/*
 * Stores a mesh's vertices, UVs, colours and the triangle indices of each submesh, and binds them
 * to scripts. Setters replace whole arrays, while the Swap methods trade buffers with the caller
 * instead of copying. Indices are checked against the vertices present at that moment, so vertices
 * must be set before the triangles that use them. The bounds follow the vertices until SetBounds
 * or RecalculateBounds sets boundsFixed_; after that, vertex changes leave them alone. Refused
 * triangles throw when they come from a script, while C++ callers get a log entry and false.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/content/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

namespace {

// Lets Triangles return a reference even for a submesh that does not exist.
const std::vector<std::uint32_t> kNoIndices;

// Returns a text naming the first fault, or an empty string when the indices can be used. With 4
// vertices, {0, 1, 2} passes, {0, 1} is refused for its count and {0, 1, 4} for index 4. An empty
// list passes, which leaves a submesh without triangles.
template <class Index>
std::string FindIndexProblem(std::span<const Index> indices, int submesh, std::size_t vertexCount) {
  if (submesh < 0) return "submesh " + std::to_string(submesh) + " does not exist";
  if (indices.size() % 3 != 0) return std::to_string(indices.size()) + " indices are no whole number of triangles";
  for (Index i : indices) {
    // Widening to 64 bits first turns -1 into a huge value and keeps the comparison with the
    // vertex count unsigned.
    bool outside = static_cast<std::uint64_t>(i) >= vertexCount;
    if constexpr (std::is_signed_v<Index>) outside = outside || i < 0;
    if (outside) return "index " + std::to_string(i) + " is outside the " + std::to_string(vertexCount) + " vertices";
  }
  return {};
}

std::vector<int> ToInts(const std::vector<std::uint32_t>& indices) { return {indices.begin(), indices.end()}; }

// Scripts hear of refused indices as an error of their call, not only in the log.
void CheckedTriangles(Mesh& mesh, const std::vector<int>& indices, int submesh) {
  const std::string problem = mesh.IndexProblem(indices, submesh);
  if (!problem.empty()) throw BindingError("Mesh.SetTriangles: " + problem);
  mesh.SetTriangles(std::span<const int>(indices), submesh);
}

}  // namespace

std::string Mesh::IndexProblem(std::span<const int> indices, int submesh) const {
  return FindIndexProblem(indices, submesh, vertices_.size());
}

std::string Mesh::IndexProblem(std::span<const std::uint32_t> indices, int submesh) const {
  return FindIndexProblem(indices, submesh, vertices_.size());
}

Mesh* Mesh::Create(std::string name) { return AssetStore::Instance().Adopt(std::make_unique<Mesh>(std::move(name))); }

// Create hands the new mesh to the AssetStore before it is filled, so the store owns the copy. The
// arrays are duplicated, and later edits to either mesh do not reach the other.
Mesh* Mesh::CreateCopy(const Mesh& source, std::string name) {
  Mesh* copy = Create(std::move(name));
  copy->dynamic_ = source.dynamic_;
  copy->vertices_ = source.vertices_;
  copy->uv_ = source.uv_;
  copy->uv2_ = source.uv2_;
  copy->colors_ = source.colors_;
  copy->submeshes_ = source.submeshes_;
  copy->bounds_ = source.bounds_;
  copy->boundsFixed_ = source.boundsFixed_;
  return copy;
}

void Mesh::SetVertices(std::span<const Vector3> vertices) {
  vertices_.assign(vertices.begin(), vertices.end());
  if (!boundsFixed_) ComputeBounds();
  Changed();
}

void Mesh::SetUV(std::span<const Vector2> uv) {
  uv_.assign(uv.begin(), uv.end());
  Changed();
}

void Mesh::SetUV2(std::span<const Vector2> uv) {
  uv2_.assign(uv.begin(), uv.end());
  Changed();
}

void Mesh::SetColors(std::span<const Color> colors) {
  colors_.assign(colors.begin(), colors.end());
  Changed();
}

// The count must match so that the stored indices stay valid. On success the caller's buffer holds
// the previous vertices; on a mismatch neither side changes.
bool Mesh::SwapVertices(std::vector<Vector3>& buffer) {
  if (buffer.size() != vertices_.size()) return false;
  vertices_.swap(buffer);
  if (!boundsFixed_) ComputeBounds();
  Changed();
  return true;
}

// Measured against the vertices, not the current UVs: with 4 vertices and no UVs yet, a buffer of
// 4 is taken and comes back empty.
bool Mesh::SwapUV(std::vector<Vector2>& buffer) {
  if (buffer.size() != vertices_.size()) return false;
  uv_.swap(buffer);
  Changed();
  return true;
}

bool Mesh::SwapColors(std::vector<Color>& buffer) {
  if (buffer.size() != vertices_.size()) return false;
  colors_.swap(buffer);
  Changed();
  return true;
}

void Mesh::SetSubMeshCount(int count) {
  // At least one submesh remains: a count of 0 or -3 gives 1. Shrinking drops the indices of the
  // submeshes cut off.
  submeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
  Changed();
}

template <class Index>
bool Mesh::StoreTriangles(std::span<const Index> indices, int submesh) {
  const std::string problem = IndexProblem(indices, submesh);
  if (!problem.empty()) {
    Log::Error("Mesh '" + GetName() + "': indices of submesh " + std::to_string(submesh) + " refused: " + problem);
    return false;
  }
  // Writing to submesh 2 of a mesh that has one grows the list to 3 and leaves submesh 1 empty.
  if (static_cast<std::size_t>(submesh) >= submeshes_.size()) submeshes_.resize(static_cast<std::size_t>(submesh) + 1);
  auto& target = submeshes_[static_cast<std::size_t>(submesh)];
  target.resize(indices.size());
  std::transform(indices.begin(), indices.end(), target.begin(), [](Index i) { return static_cast<std::uint32_t>(i); });
  Changed();
  return true;
}

bool Mesh::SetTriangles(std::span<const std::uint32_t> indices, int submesh) { return StoreTriangles(indices, submesh); }
bool Mesh::SetTriangles(std::span<const int> indices, int submesh) { return StoreTriangles(indices, submesh); }

const std::vector<std::uint32_t>& Mesh::Triangles(int submesh) const {
  if (submesh < 0 || static_cast<std::size_t>(submesh) >= submeshes_.size()) return kNoIndices;
  return submeshes_[static_cast<std::size_t>(submesh)];
}

void Mesh::SetBounds(const Bounds& bounds) {
  bounds_ = bounds;
  boundsFixed_ = true;
  Changed();
}

void Mesh::RecalculateBounds() {
  ComputeBounds();
  boundsFixed_ = true;
  Changed();
}

// Starts from the first vertex and not from zero, so a mesh away from the origin gets tight
// bounds: (5, 5, 5) and (7, 6, 5) give exactly those corners. Leaves boundsFixed_ and Changed to
// its callers.
void Mesh::ComputeBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 low = vertices_.front(), high = vertices_.front();
  for (const Vector3& v : vertices_) {
    low = Vector3::Min(low, v);
    high = Vector3::Max(high, v);
  }
  bounds_.SetMinMax(low, high);
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  // The submeshes stay, emptied, so the submesh count survives a Clear.
  for (auto& indices : submeshes_) indices.clear();
  if (!boundsFixed_) bounds_ = Bounds();
  Changed();
}

void RegisterMesh() {
  ClassBuilder<Mesh>("Mesh")
      .Base<Object>()
      .Constructor([](std::optional<std::string> name) { return Mesh::Create(name.value_or("Mesh")); })
      .Method("MarkDynamic", &Mesh::MarkDynamic)
      .Property("isDynamic", &Mesh::IsDynamic)
      .Property("vertexCount", [](const Mesh& m) { return static_cast<int>(m.VertexCount()); })
      .Property("vertices", [](const Mesh& m) { return m.Vertices(); },
                [](Mesh& m, const std::vector<Vector3>& v) { m.SetVertices(v); })
      .Property("uv", [](const Mesh& m) { return m.UV(); }, [](Mesh& m, const std::vector<Vector2>& v) { m.SetUV(v); })
      .Property("uv2", [](const Mesh& m) { return m.UV2(); }, [](Mesh& m, const std::vector<Vector2>& v) { m.SetUV2(v); })
      .Property("colors", [](const Mesh& m) { return m.Colors(); },
                [](Mesh& m, const std::vector<Color>& v) { m.SetColors(v); })
      .Property("subMeshCount", &Mesh::SubMeshCount, &Mesh::SetSubMeshCount)
      .Property("triangles", [](const Mesh& m) { return ToInts(m.Triangles(0)); },
                [](Mesh& m, const std::vector<int>& t) { CheckedTriangles(m, t, 0); })
      .Method("SetTriangles",
              [](Mesh& m, const std::vector<int>& t, std::optional<int> submesh) { CheckedTriangles(m, t, submesh.value_or(0)); })
      .Method("GetTriangles", [](const Mesh& m, std::optional<int> submesh) { return ToInts(m.Triangles(submesh.value_or(0))); })
      .Property("bounds", [](const Mesh& m) { return m.GetBounds(); }, &Mesh::SetBounds)
      .Method("RecalculateBounds", &Mesh::RecalculateBounds)
      .Method("Clear", &Mesh::Clear);
}

}  // namespace engine
