// engine::UIMeshBuilder: an indexed triangle mesh under construction.

#include "engine/ui/ui_mesh_builder.h"

#include <stdexcept>
#include <string>

#include "engine/core/type_builder.h"
#include "core/exported_classes.h"

namespace engine {

void UIMeshBuilder::Clear() {
  vertices_.clear();
  indices_.clear();
}

void UIMeshBuilder::AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
  UIVertex vertex = kSimpleVertex;
  vertex.position = position;
  vertex.color = color;
  vertex.uv0 = uv0;
  vertices_.push_back(vertex);
}

namespace {

// Out of line and cold, so that the check in every AddTriangle stays a compare.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowIndexOutside(int index, std::size_t count) {
  throw std::out_of_range("vertex index " + std::to_string(index) + " is outside the " + std::to_string(count) +
                          " vertices of the mesh");
}

}  // namespace

std::size_t UIMeshBuilder::CheckedIndex(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) [[unlikely]]
    ThrowIndexOutside(index, vertices_.size());
  return static_cast<std::size_t>(index);
}

void UIMeshBuilder::AddTriangle(int a, int b, int c) {
  const auto ia = CheckedIndex(a), ib = CheckedIndex(b), ic = CheckedIndex(c);
  indices_.push_back(static_cast<std::uint32_t>(ia));
  indices_.push_back(static_cast<std::uint32_t>(ib));
  indices_.push_back(static_cast<std::uint32_t>(ic));
}

void UIMeshBuilder::AddUIVertexQuad(std::span<const UIVertex> quad) {
  if (quad.size() != 4) throw std::out_of_range("a quad has 4 vertices, not " + std::to_string(quad.size()));
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), quad.begin(), quad.end());
  for (std::uint32_t corner : {0u, 1u, 2u, 2u, 3u, 0u}) indices_.push_back(first + corner);
}

void UIMeshBuilder::AddUIVertexTriangleStream(std::span<const UIVertex> stream) {
  if (stream.size() % 3 != 0)
    throw std::out_of_range("a triangle stream holds whole triangles; " + std::to_string(stream.size()) +
                            " vertices do not");
  const auto first = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), stream.begin(), stream.end());
  for (std::uint32_t i = 0; i < stream.size(); ++i) indices_.push_back(first + i);
}

void UIMeshBuilder::GetUIVertexStream(std::vector<UIVertex>& out) const {
  out.clear();
  out.reserve(indices_.size());
  for (std::uint32_t index : indices_) out.push_back(vertices_[index]);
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
