#pragma once
// engine::MeshFilter: hands a mesh to the mesh renderer on the same object. It holds the mesh through a
// Ref (a destroyed mesh reads as null) and owns nothing.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  Mesh* GetMesh() const { return mesh_.Get(); }
  void SetMesh(Mesh* mesh) { mesh_ = Ref<Mesh>(mesh); }

 private:
  Ref<Mesh> mesh_;
};

}  // namespace engine
