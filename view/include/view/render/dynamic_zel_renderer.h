#pragma once
// DynamicZelRenderer: one ZelRenderer per atlas name, for scenes whose sprites come and go.
//
// The first sprite of an atlas makes a child object "DynamicZelRenderer_" + name with a renderer that
// loads the atlas (zel_renderer.h, CreateWithDynamic); the last sprite to leave releases it and its
// name leaves `map` at once, even while the atlas is still loading (that renderer then releases itself
// when its load ends). So `map` holds exactly the renderers that have sprites.
// Thread: main thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"

namespace Vantor::View {

class ZelAnimationSprite;
class ZelRenderer;

class DynamicZelRenderer : public engine::Component {
 public:
  // Out of line: the map's renderer handles need the renderer's full type (zel_renderer.h).
  DynamicZelRenderer();
  ~DynamicZelRenderer() override;

  // CreateOne(n), then adds the sprite there and refreshes it.
  void AddAnimationSprite(const std::string& n, const std::shared_ptr<ZelAnimationSprite>& sprite);
  // Removes the sprite from its renderer; a renderer left without sprites is released. A sprite whose
  // renderer is gone, or that is no longer in it, changes nothing.
  void RemoveAnimationSprite(const std::shared_ptr<ZelAnimationSprite>& sprite);
  // The renderer of `atlasName`, made (and its load started) when there is none.
  ZelRenderer* CreateOne(const std::string& atlasName);

  engine::Ref<engine::Camera> renderCamera;
  int sortOrder = 0;
  engine::Vector3 bounds{1280.0f, 100.0f, 1280.0f};
  std::map<std::string, engine::Ref<ZelRenderer>, std::less<>> map;
};

}  // namespace Vantor::View
