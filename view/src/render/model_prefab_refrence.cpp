/*
 * Makes an object from a template when it is first needed, then only switches that object on and
 * off. SetChildrenActive records the wanted state and calls Instantiate if there is nothing to
 * show yet; Instantiate applies the sorting order and mask items once, to the new object.
 * m_instance decides between the two paths.
 */
#include "view/render/model_prefab_refrence.h"

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/render/renderer.h"
#include "exported_classes.h"
#include "view/render/set_renderer_queue.h"
#include "view/ui/t_renderer_mask_item.h"

namespace Vantor::View {

void ModelPrefabRefrence::Instantiate() {
  // An existing object is reused, so repeated calls never stack up copies.
  if (engine::SceneObject* made = m_instance.Get()) {
    made->SetActive(isActive);
    return;
  }
  engine::ObjectTemplate* source = refer.Get();
  if (!source) {
    engine::Log::Error("ModelPrefabRefrence on '" + GetSceneObject()->GetName() + "' has no template (refer)");
    return;
  }
  engine::SceneObject* made = source->Instantiate(GetTransform());
  m_instance = engine::Ref<engine::SceneObject>(made);
  // -1 means the template's own orders are kept.
  if (renderQueue != -1) SetRendererQueue::SetOrder(made, renderQueue);
  if (isMask) AddMaskItems();
  if (isActive) made->SetActive(true);
}

void ModelPrefabRefrence::SetChildrenActive(bool value) {
  // Stored first because Instantiate reads it. Hiding before anything was made therefore only
  // records the wish and creates nothing.
  isActive = value;
  if (engine::SceneObject* made = m_instance.Get())
    made->SetActive(value);
  else if (value)
    Instantiate();
}

void ModelPrefabRefrence::AddMaskItems() {
  engine::SceneObject* made = m_instance.Get();
  if (!made) return;
  for (engine::Renderer* renderer : made->GetComponentsInChildren<engine::Renderer>(true)) {
    engine::SceneObject* holder = renderer->GetSceneObject();
    // The check keeps an object that already has a mask item from getting a second one.
    if (!holder->GetComponent<TRendererMaskItem>()) holder->AddComponent<TRendererMaskItem>();
  }
}

void RegisterModelPrefabRefrence() {
  using M = ModelPrefabRefrence;
  engine::ClassBuilder<M>("ModelPrefabRefrence")
      .Base<engine::Component>()
      .ContentField("refer", &M::refer)
      .ContentField("autoInstantiate", &M::autoInstantiate)
      .ContentField("renderQueue", &M::renderQueue)
      .ContentField("isMask", &M::isMask)
      .ContentField("isActive", &M::isActive);
}

}  // namespace Vantor::View
