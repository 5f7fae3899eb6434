#pragma once
// engine::UIMeshBuilder: the mesh of a graphic while it is built: vertices and triangles (three
// vertex indices each). A graphic's mesh population fills it; mesh effects then read it as a triangle
// stream, change it and give it back.
//
// - AddUIVertexQuad takes four corners and stores the triangles 0-1-2 and 2-3-0.
// - GetUIVertexStream expands the triangles into three vertices each, in triangle order;
//   AddUIVertexTriangleStream appends such a stream (each vertex once, triangles in order), so that
//   "clear, then give the stream back" restores the mesh.
// - Vertex indices are the engine's, counted from 0. Bad input (an index past the vertices, a
//   stream that is not whole triangles, a quad of other than four) throws std::out_of_range and leaves
//   the builder as it was.
// - TakeUIVertexStream and SetUIVertexStream are the same pair for effects that rewrite the whole mesh:
//   a mesh that is a stream already (as SetUIVertexStream or AddUIVertexTriangleStream on an empty
//   builder leave it) moves out and back by swapping buffers, so a chain of effects copies nothing.
// The builder keeps its buffers' capacity across Clear(), so one builder reused for every graphic
// allocates nothing once it has grown.
// - HandOver gives the finished mesh to its owner: a buffer that is at least half full is swapped with
//   the owner's (whose old buffer becomes the builder's scratch), a roomier one is copied from, so that
//   a large scratch buffer stays with the builder and no mesh keeps more than twice the room it needs.
//
// Thread: main thread only.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "engine/math/color32.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

class UIMeshBuilder {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
    isStream_ = true;
  }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  int IndexCount() const { return static_cast<int>(indices_.size()); }

  void AddVert(const UIVertex& vertex) {
    vertices_.push_back(vertex);
    isStream_ = false;
  }
  // A simple vertex (kSimpleVertex) at that position with that colour and first texture coordinate.
  void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
    UIVertex& vertex = vertices_.emplace_back(kSimpleVertex);
    isStream_ = false;
    vertex.position = position;
    vertex.color = color;
    vertex.uv0 = uv0;
  }
  // The usual quad of simple vertices: corners (x0, y0), (x0, y1), (x1, y1), (x1, y0) with texture
  // coordinates from uv (uMin, vMin, uMax, vMax), as two triangles. What most graphics make.
  void AddSimpleQuad(float x0, float y0, float x1, float y1, const Vector4& uv, const Color32& color) {
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    AddVert({x0, y0, 0.0f}, color, {uv.x, uv.y});
    AddVert({x0, y1, 0.0f}, color, {uv.x, uv.w});
    AddVert({x1, y1, 0.0f}, color, {uv.z, uv.w});
    AddVert({x1, y0, 0.0f}, color, {uv.z, uv.y});
    // One insert: six push_backs would each wait for the last one's end pointer.
    const std::uint32_t triangles[6] = {first, first + 1, first + 2, first + 2, first + 3, first};
    indices_.insert(indices_.end(), std::begin(triangles), std::end(triangles));
  }
  void AddTriangle(int a, int b, int c) {
    const auto first = static_cast<std::uint32_t>(CheckedIndex(a));
    const auto second = static_cast<std::uint32_t>(CheckedIndex(b));
    const auto third = static_cast<std::uint32_t>(CheckedIndex(c));
    // Three push_backs: a range insert of three costs several times as much.
    indices_.push_back(first);
    indices_.push_back(second);
    indices_.push_back(third);
    isStream_ = false;
  }
  void AddUIVertexQuad(std::span<const UIVertex> quad);
  void AddUIVertexTriangleStream(std::span<const UIVertex> stream);
  // Replaces `out` with the triangle stream.
  void GetUIVertexStream(std::vector<UIVertex>& out) const;
  // Replaces `out` with the triangle stream and leaves the builder empty.
  void TakeUIVertexStream(std::vector<UIVertex>& out);
  // Clear, then AddUIVertexTriangleStream(stream); `stream` is left empty (it may get another buffer).
  void SetUIVertexStream(std::vector<UIVertex>& stream);

  // Moves the mesh into `vertices` and `indices` (see above) and leaves the builder empty.
  void HandOver(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices);

  const UIVertex& VertexAt(int index) const;
  void SetVertex(int index, const UIVertex& vertex);

  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& Indices() const { return indices_; }

 private:
  // Inline, with the throw out of line and cold, so that the check in every AddTriangle stays a compare.
  std::size_t CheckedIndex(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) [[unlikely]]
      ThrowIndexOutside(index, vertices_.size());
    return static_cast<std::size_t>(index);
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void ThrowIndexOutside(int index, std::size_t count);

  std::vector<UIVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  // The indices are 0, 1, 2, ... over every vertex: the vertices are the triangle stream.
  bool isStream_ = true;
};

}  // namespace engine
