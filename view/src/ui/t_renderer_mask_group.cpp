/*
 * Adds a mask item to each renderer found under the object, inactive ones included, unless it
 * already has one. The isInit flag makes this a single pass, so a later Awake does not pick up
 * renderers added since.
 */
#include "view/ui/t_renderer_mask_group.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/render/renderer.h"
#include "view/ui/t_renderer_mask_item.h"

namespace Vantor::View {

void TRendererMaskGroup::Awake() {
  if (isInit) return;
  isInit = true;
  for (engine::Renderer* renderer : GetSceneObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    engine::SceneObject* object = renderer->GetSceneObject();
    if (!object->GetComponent<TRendererMaskItem>()) object->AddComponent<TRendererMaskItem>();
  }
}

void RegisterTRendererMaskGroup() {
  engine::ClassBuilder<TRendererMaskGroup>("TRendererMaskGroup").Base<engine::Component>().Field("isInit", &TRendererMaskGroup::isInit);
}

}  // namespace Vantor::View
