#pragma once
// _MEBManager (C++ MEBManager; static, exported to scripts): the process-wide map from atlas instance
// id to its environment batch (meb_inner_renderer.h). Entries are weak: a batch destroyed from outside
// reads as dead and is replaced at the next CreateOne for its atlas.
// Thread: main thread only.

#include <string>

class Atlas;

namespace Vantor::View {

class MapEnvBuildRenderer;
class MEBInnerRenderer;

class MEBManager {
 public:
  MEBManager() = delete;

  // The atlas's batch, made when missing; null (logged) for a null atlas.
  static MEBInnerRenderer* CreateOne(Atlas* atlas);
  static void AddSprite(MapEnvBuildRenderer* sprite);
  static void RemoveSprite(MapEnvBuildRenderer* sprite);
  static void UpdateSprite(MapEnvBuildRenderer* sprite);
  static void ClearRender(int key);
  static void SetRendererLayers(const std::string& rLayerName);

  // The live batch of a key, or null (tests).
  static MEBInnerRenderer* Find(int key);
  static void ResetForTests();

 private:
  friend class MEBInnerRenderer;
  // A batch's own destruction: its entry goes when it held no pieces.
  static void Forget(int key, const MEBInnerRenderer* batch);
};

}  // namespace Vantor::View
