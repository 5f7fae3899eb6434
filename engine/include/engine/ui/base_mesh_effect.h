#pragma once
// engine::BaseMeshEffect: a component that changes the mesh of the graphic on its own object after
// every vertex rebuild (ModifyMesh), while it is active and enabled. Enabling or disabling it marks
// that graphic's vertices dirty, so the mesh follows at the next UI stage.
//
// Thread: main thread only.

#include <atomic>
#include <cstddef>

#include "engine/core/component.h"
#include "engine/ui/ui_mesh_builder.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public Component {
 public:
  // The graphic on the same object, or null.
  Graphic* GetGraphic() const;
  virtual void ModifyMesh(UIMeshBuilder& vh) = 0;
  // Whether any effect exists in the process: while none does, a rebuild skips looking for them.
  static bool AnyAlive() { return alive_.load(std::memory_order_relaxed) > 0; }

 protected:
  BaseMeshEffect() { alive_.fetch_add(1, std::memory_order_relaxed); }
  ~BaseMeshEffect() override { alive_.fetch_sub(1, std::memory_order_relaxed); }
  void OnEnable() override;
  void OnDisable() override;
  // A setting of the effect changed: the graphic's vertices are rebuilt at the next UI stage.
  void MarkGraphicDirty();

 private:
  static inline std::atomic<std::size_t> alive_{0};
};

}  // namespace engine
