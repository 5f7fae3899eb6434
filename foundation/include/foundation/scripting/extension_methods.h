#pragma once
// ExtensionMethods (Vantor.Utils): three transform helpers kept for content that names them; nothing
// in the client calls them. Null or destroyed arguments do nothing (IsVisible: false).
// Thread: main thread only.

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace Vantor::Utils {

class ExtensionMethods {
 public:
  ExtensionMethods() = delete;

  // World position zero, local rotation identity, local scale one.
  static void ResetTransformation(engine::Transform* transform);
  // Activates the object when inactive, then local scale one (visible) or zero.
  static void SetVisible(engine::SceneObject* object, bool visible);
  // The local scale is not zero.
  static bool IsVisible(const engine::SceneObject* object);
};

}  // namespace Vantor::Utils
