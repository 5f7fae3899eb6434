/*
 * Creates an instance of a referenced template under this object and shows it after a delay.
 * OnEnable starts DelayedShow, which calls Create and activates the result later; GetInstance can
 * create it earlier on demand. OnDisable destroys the instance, so the next enable builds a new
 * one. The animator and animation lookups go through the same GetInstance.
 */
#include "view/render/effect_reference.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "script/call_reported.h"

namespace Vantor::View {

// Throws when this component or its object is no longer alive. A missing template is only logged,
// and the result is then null unless an instance already exists.
engine::SceneObject* EffectReference::GetInstance() {
  if (!IsAlive() || !GetSceneObject() || !GetSceneObject()->IsAlive())
    throw std::runtime_error("EffectReference is null，该对象已经被释放");
  if (!refer) engine::Log::Error("EffectReference.refer(" + GetSceneObject()->GetName() + ")  is null");
  if (!_instance) Create();
  return _instance.Get();
}

void EffectReference::Create() {
  engine::ObjectTemplate* source = refer.Get();
  // Makes repeated calls harmless: DelayedShow and GetInstance can both ask, and the second finds
  // the instance in place.
  if (!source || _instance) return;
  engine::SceneObject* made = source->Instantiate(GetTransform());
  // Stored before createEvent runs, so a callback that asks for the instance gets this one and
  // does not start a second.
  _instance = engine::Ref<engine::SceneObject>(made);
  made->SetActive(false);
  if (isForceLayer) ForceLayer(*made);
  if (createEvent) script::CallReported(createEvent);
}

void EffectReference::ForceLayer(engine::SceneObject& root) const {
  const int layer = root.GetWorld().NameToLayer(layerName);
  // An unknown layer name is logged and the instance keeps the layers it has.
  if (layer < 0) {
    engine::Log::Error("EffectReference on '" + GetSceneObject()->GetName() + "': no layer is named '" + layerName + "'");
    return;
  }
  for (engine::Transform* t : root.GetComponentsInChildren<engine::Transform>(true)) t->GetSceneObject()->SetLayer(layer);
}

void EffectReference::SetChildrenActive(bool value) {
  // Remembers the request as well as applying it, because DelayedShow activates the instance at
  // the end of the frame and would otherwise undo an earlier false.
  setChildrenActive = true;
  childrenActive = value;
  if (engine::SceneObject* made = GetInstance()) made->SetActive(value);
}

engine::Animator* EffectReference::ChildrenAnimator() {
  // Looked up once and then reused. While nothing is found, each call searches again.
  if (!_animator)
    if (engine::SceneObject* made = GetInstance()) _animator = engine::Ref<engine::Animator>(made->GetComponentInChildren<engine::Animator>(true));
  return _animator.Get();
}

engine::Animation* EffectReference::ChildrenAnimation() {
  if (!_animation)
    if (engine::SceneObject* made = GetInstance())
      _animation = engine::Ref<engine::Animation>(made->GetComponentInChildren<engine::Animation>(true));
  return _animation.Get();
}

void EffectReference::OnEnable() { StartRoutine(DelayedShow()); }

void EffectReference::OnDisable() {
  // Stopped first, so a show still waiting does not resume after the instance is gone.
  StopAllRoutines();
  if (engine::SceneObject* made = _instance.Get()) GetSceneObject()->GetWorld().Destroy(made);
  // Create skips its work while this is set, so it must be empty for the next enable.
  _instance = {};
}

engine::Routine EffectReference::DelayedShow() {
  Create();
  // A delay below 0.001, negative ones included, counts as none and waits for the end of the
  // frame.
  if (delay >= 0.001f) {
    co_await engine::WaitForSeconds{delay};
    // Checked again after the wait, since the instance may have been destroyed meanwhile.
    if (engine::SceneObject* made = _instance.Get()) made->SetActive(true);
    co_return;
  }
  co_await engine::WaitForEndOfFrame{};
  if (engine::SceneObject* made = _instance.Get()) {
    made->SetActive(true);
    if (setChildrenActive) SetChildrenActive(childrenActive);
  }
}

void RegisterEffectReference() {
  using E = EffectReference;
  engine::ClassBuilder<E>("EffectReference")
      .Base<engine::Component>()
      .Field("refer", &E::refer)
      .Field("_instance", &E::_instance)
      .Field("delay", &E::delay)
      .Field("isForceLayer", &E::isForceLayer)
      .Field("layerName", &E::layerName)
      .Field("createEvent", &E::createEvent)
      .Property("instance", [](E& e) { return e.GetInstance(); })
      .Property("childrenAnimator", [](E& e) { return e.ChildrenAnimator(); })
      .Property("childrenAnimation", [](E& e) { return e.ChildrenAnimation(); })
      .Method("SetChildrenActive", &E::SetChildrenActive);
}

}  // namespace Vantor::View
