#pragma once
// Gradient: a mesh effect that paints a vertical two-colour gradient over the graphic on its object
// (after each rebuild, while active and enabled), or over a plain mesh's vertex colours.
//
// The lowest vertex takes bottomColor, the highest topColor, the rest the 4-byte interpolation by
// height. When every vertex shares one height, all take bottomColor (0 / 0 has no answer).
// Thread: main thread only.

#include <vector>

#include "engine/math/color32.h"
#include "engine/render/mesh.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/ui_vertex.h"

namespace Vantor::View {

class Gradient : public engine::BaseMeshEffect {
 public:
  engine::Color32 topColor{255, 255, 255, 255};
  engine::Color32 bottomColor{0, 0, 0, 255};

  void ModifyMesh(engine::UIMeshBuilder& vh) override;
  void ModifyMesh(engine::Mesh* mesh);
  void ModifyVertices(std::vector<engine::UIVertex>& verts) const;

 private:
  bool Applies() const;
  std::vector<engine::UIVertex> scratch_;
};

void RegisterGradient();

}  // namespace Vantor::View
