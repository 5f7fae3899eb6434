#pragma once
// engine::SkinnedMeshRenderer: the renderer of a skinned model. The stand-in poses nothing: it draws
// its shared mesh (held by Ref; a destroyed mesh draws nothing) as a mesh renderer would.
// Thread: main thread only.

#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
 public:
  Mesh* GetSharedMesh() const { return sharedMesh_.Get(); }
  void SetSharedMesh(Mesh* mesh) { sharedMesh_ = Ref<Mesh>(mesh); }
  const Mesh* RecordedMesh() const override { return sharedMesh_.Get(); }

 private:
  Ref<Mesh> sharedMesh_;
};

}  // namespace engine
