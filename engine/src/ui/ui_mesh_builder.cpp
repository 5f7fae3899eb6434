// engine::UIMeshBuilder: an indexed triangle mesh under construction.

#include "engine/ui/ui_mesh_builder.h"

#include <stdexcept>
#include <string>

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

// Collects vertices and triangle indices, and converts between that indexed form and a flat stream
// with three vertices for each triangle. isStream_ records that the vertices already form such a
// stream, with index i equal to i, so that taking the stream can swap buffers without expanding
// anything. Code that breaks this layout must clear the flag. HandOver passes the finished buffers
// to their owner and leaves the builder empty for the next mesh.
void UIMeshBuilder::ThrowIndexOutside(int index, std::size_t count) {
  throw std::out_of_range("vertex index " + std::to_string(index) + " is outside the " + std::to_string(count) +
                          " vertices of the mesh");
}

void UIMeshBuilder::AddUIVertexQuad(std::span<const UIVertex> quad) {
  if (quad.size() != 4) throw std::out_of_range("a quad has 4 vertices, not " + std::to_string(quad.size()));
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), quad.begin(), quad.end());
  // Two triangles share the diagonal from corner 0 to corner 2. With 8 vertices already present,
  // the new indices are 8, 9, 10, 10, 11, 8.
  for (std::uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u}) indices_.push_back(first + corner);
  // Four vertices with six indices no longer match one to one.
  isStream_ = false;
}

void UIMeshBuilder::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
  // Checked before anything is appended, so a refused stream leaves the mesh as it was.
  if (stream.size() % 3 != 0)
    throw std::out_of_range("a triangle stream holds whole triangles; " + std::to_string(stream.size()) +
                            " vertices do not");
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), stream.begin(), stream.end());
  // Added to a stream of 3 vertices, 3 more get the indices 3, 4, 5. The result is still a stream,
  // so isStream_ can stay as it is.
  for (std::uint32_t i = 0; i < stream.size(); ++i) indices_.push_back(first + i);
}

void UIMeshBuilder::GetUIVertexStream(std::vector<UIVertex>& out) const {
  out.clear();
  out.reserve(indices_.size());
  // Shared vertices are repeated: one quad of 4 vertices gives 6 entries.
  for (std::uint32_t index : indices_) out.push_back(vertices_[index]);
}

void UIMeshBuilder::TakeUIVertexStream(std::vector<UIVertex>& out) {
  if (isStream_) {
    out.swap(vertices_);
    // After the swap this holds the caller's old contents, which must go; the storage remains for
    // reuse. The flag stays true, since an empty mesh is a valid stream.
    vertices_.clear();
    indices_.clear();
    return;
  }
  GetUIVertexStream(out);
  Clear();
}

void UIMeshBuilder::SetUIVertexStream(std::vector<UIVertex>& stream) {
  if (stream.size() % 3 != 0)
    throw std::out_of_range("a triangle stream holds whole triangles; " + std::to_string(stream.size()) +
                            " vertices do not");
  vertices_.swap(stream);
  // The caller's vector now holds the builder's former vertices and is emptied, so the stream
  // passed in is used up.
  stream.clear();
  indices_.resize(vertices_.size());
  for (std::uint32_t i = 0; i < indices_.size(); ++i) indices_[i] = i;
  isStream_ = true;
}

namespace {

template <class T>
void HandOverBuffer(std::vector<T>& built, std::vector<T>& owner) {
  // A buffer at most half empty is swapped over. With 100 elements, a capacity of 200 is handed
  // on, while at 201 the elements are copied, so the owner is not given the large spare room and
  // the builder keeps it.
  if (built.capacity() <= 2 * built.size())
    owner.swap(built);
  else
    owner.assign(built.begin(), built.end());
  built.clear();
}

}  // namespace

void UIMeshBuilder::HandOver(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices) {
  HandOverBuffer(vertices_, vertices);
  HandOverBuffer(indices_, indices);
  isStream_ = true;
}

const UIVertex& UIMeshBuilder::VertexAt(int index) const { return vertices_[CheckedIndex(index)]; }

void UIMeshBuilder::SetVertex(int index, const UIVertex& vertex) { vertices_[CheckedIndex(index)] = vertex; }

void RegisterUIMeshBuilder() {
  using B = UIMeshBuilder;
  ClassBuilder<B>("UIMeshBuilder")
      .Constructor<>()
      .Property("currentVertCount", &B::VertexCount)
      .Property("currentIndexCount", &B::IndexCount)
      .Method("Clear", &B::Clear)
      .Method("AddVert", [](B& b, const UIVertex& v) { b.AddVert(v); })
      .Method("AddVert", [](B& b, const Vector3& p, const Color32& c, const Vector2& uv) { b.AddVert(p, c, uv); })
      .Method("AddTriangle", &B::AddTriangle)
      .Method("AddUIVertexQuad", [](B& b, const std::vector<UIVertex>& quad) { b.AddUIVertexQuad(quad); })
      .Method("AddUIVertexTriangleStream",
              [](B& b, const std::vector<UIVertex>& stream) { b.AddUIVertexTriangleStream(stream); })
      .Method("GetUIVertexStream", [](const B& b) {
        std::vector<UIVertex> stream;
        b.GetUIVertexStream(stream);
        return stream;
      })
      .Method("PopulateUIVertex", [](const B& b, int index) { return b.VertexAt(index); })
      .Method("SetUIVertex", [](B& b, const UIVertex& v, int index) { b.SetVertex(index, v); });
}

}  // namespace engine
