// engine::BaseMeshEffect: the graphic it modifies and the marks it leaves on it.

#include "engine/ui/base_mesh_effect.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/graphic.h"
#include "core/exported_classes.h"

namespace engine {

// Asks the Graphic on the same object to rebuild its vertices when the effect is enabled and again
// when it is disabled, so its contribution can appear and go. The graphic is looked up on each
// call; without one, marking does nothing.
Graphic* BaseMeshEffect::GetGraphic() const {
  return GetSceneObject() ? GetSceneObject()->GetComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::MarkGraphicDirty() {
  if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable() { MarkGraphicDirty(); }
void BaseMeshEffect::OnDisable() { MarkGraphicDirty(); }

void RegisterBaseMeshEffect() {
  ClassBuilder<BaseMeshEffect>("BaseMeshEffect").Base<Component>().Property("graphic", &BaseMeshEffect::GetGraphic);
}

}  // namespace engine
