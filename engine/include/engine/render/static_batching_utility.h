#pragma once
// engine::StaticBatchingUtility: the engine's static batching of a scene part. The stand-in records
// the batch rather than merging meshes: Combine marks every active mesh renderer with a mesh in the
// root's subtree as held by the root's batch (Renderer::StaticBatchRoot; the frame record and its dump
// show it), so tests can see which meshes were batched and under which root.
// Thread: main thread only.

namespace engine {

class SceneObject;

class StaticBatchingUtility {
 public:
  StaticBatchingUtility() = delete;

  // The number of renderers marked; a null root marks none.
  static int Combine(SceneObject* root);
};

}  // namespace engine
