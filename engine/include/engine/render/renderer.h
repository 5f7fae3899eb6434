#pragma once
// engine::Renderer: the base of components that draw through cameras (recorded, not drawn: the frame
// record, render/render_record.h, lists what each camera sees). MeshRenderer draws its object's
// MeshFilter mesh.
//
// Contract
// - Seen by a camera while it is active and enabled and the camera's culling mask holds its object's
//   layer. Drawn in ascending sorting order, then the material's render queue, then the order the
//   renderers were enabled.
// - Materials: `sharedMaterial` is the material as given (shared with every renderer and material user
//   holding it; a change to it is seen by all). `material` (GetMaterial) makes, on its first access, a
//   copy of the shared material named "<name> (Instance)" that becomes this renderer's shared material,
//   and answers that copy from then on; setting another shared material ends the instance (the copy
//   is destroyed). The renderer destroys its instance when it is destroyed. No shared material: null.
// - Property block: SetPropertyBlock keeps a copy; its values lie over the material's when drawn.
// - lightmapIndex: recorded (-1: none).
// - Static batch: StaticBatchingUtility::Combine marks the renderers of a root's subtree as held by
//   that root's batch (recorded; they still draw one by one here). The mark stays until the root is
//   destroyed.
// Thread: main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"

namespace engine {

class Mesh;
class SceneObject;

class Renderer : public Component {
 public:
  int sortingOrder = 0;
  int lightmapIndex = -1;

  Material* GetSharedMaterial() const { return sharedMaterial_.Get(); }
  void SetSharedMaterial(Material* material);
  Material* GetMaterial();
  void SetMaterial(Material* material) { SetSharedMaterial(material); }

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  // Fills `out` with the renderer's block (empty when none was given).
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }

  // The root of the static batch that holds this renderer; null when none.
  SceneObject* StaticBatchRoot() const;
  bool IsPartOfStaticBatch() const { return StaticBatchRoot() != nullptr; }
  void MarkStaticBatch(SceneObject* root);

  // What the frame record draws; null draws nothing.
  virtual const Mesh* RecordedMesh() const { return nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void DropInstance();

  Ref<Material> sharedMaterial_;
  Ref<Material> instance_;
  MaterialPropertyBlock block_;
  Ref<Object> staticBatchRoot_;  // a SceneObject (complete only in the source)
};

class MeshRenderer final : public Renderer {
 public:
  const Mesh* RecordedMesh() const override;
};

}  // namespace engine
