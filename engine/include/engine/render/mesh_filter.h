#pragma once
// engine::MeshFilter: hands a mesh to the mesh renderer on the same object. It holds the mesh through a
// Ref (a destroyed mesh reads as null).
//
// Instance: GetMeshInstance makes, on its first access, a copy of the filter's mesh named
// "<name> Instance" that becomes the filter's mesh, and answers that copy from then on, so code that
// changes it leaves the shared mesh (and every filter holding it) untouched. Setting another mesh ends
// the instance; the filter destroys its instance when it is destroyed. It owns nothing else.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshFilter final : public Component {
 public:
  Mesh* GetMesh() const { return mesh_.Get(); }
  void SetMesh(Mesh* mesh);
  // The filter's own copy (see above); null without a mesh.
  Mesh* GetMeshInstance();

 protected:
  void OnDestroy() override { DropInstance(); }

 private:
  void DropInstance();

  Ref<Mesh> mesh_;
  Ref<Mesh> instance_;
};

}  // namespace engine
