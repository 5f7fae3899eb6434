#include "view/text/gradient.h"

#include "engine/core/type_builder.h"
#include "engine/math/color.h"

namespace Vantor::View {

bool Gradient::Applies() const { return IsActiveAndEnabled(); }

void Gradient::ModifyMesh(engine::UIMeshBuilder& vh) {
  if (!Applies()) return;
  vh.GetUIVertexStream(scratch_);
  ModifyVertices(scratch_);
  vh.Clear();
  vh.AddUIVertexTriangleStream(scratch_);
}

void Gradient::ModifyMesh(engine::Mesh* mesh) {
  if (!Applies() || !mesh) return;
  scratch_.clear();
  for (const engine::Vector3& p : mesh->Vertices()) {
    engine::UIVertex v{};
    v.position = p;
    scratch_.push_back(v);
  }
  ModifyVertices(scratch_);
  std::vector<engine::Color> colors;
  colors.reserve(scratch_.size());
  for (const engine::UIVertex& v : scratch_) colors.emplace_back(v.color);
  mesh->SetColors(colors);
}

void Gradient::ModifyVertices(std::vector<engine::UIVertex>& verts) const {
  if (verts.empty()) return;
  float bottomY = verts[0].position.y;
  float topY = bottomY;
  for (std::size_t i = 1; i < verts.size(); ++i) {
    const float y = verts[i].position.y;
    if (y > topY)
      topY = y;
    else if (y < bottomY)
      bottomY = y;
  }
  const float height = topY - bottomY;
  for (engine::UIVertex& v : verts) {
    const float t = height > 0.0f ? (v.position.y - bottomY) / height : 0.0f;
    v.color = engine::Color32::Lerp(bottomColor, topColor, t);
  }
}

// Not script-facing: registered so content and AddComponent can name it.
void RegisterGradient() {
  engine::ClassBuilder<Gradient>("Gradient")
      .Base<engine::BaseMeshEffect>()
      .Field("topColor", &Gradient::topColor)
      .Field("bottomColor", &Gradient::bottomColor);
}

}  // namespace Vantor::View
