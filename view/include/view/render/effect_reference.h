#pragma once
// EffectReference: an instance of an object template (`refer`) placed under its object, made on demand
// or when enabled, shown after `delay` seconds of game time, destroyed when disabled.
//
// Contract
// - Create(): with a template and no instance: the instance is made under this object (its local
//   placement kept), deactivated, put on layer `layerName` with all its descendants when isForceLayer,
//   then createEvent is called. An unknown layer name is logged and the layers are left as they are.
// - GetInstance(): Create() when there is none yet; a missing template logs
//   "EffectReference.refer({0})  is null" and answers null; a destroyed component throws.
// - Enable: the delayed show (a routine on this component): Create(); with delay >= 0.001 wait that
//   many seconds and activate the instance; otherwise wait for the end of the frame, activate it and
//   apply a pending SetChildrenActive. Disable: the routine stops, the instance is destroyed (at the
//   end of the frame) and forgotten.
// - ChildrenAnimator/ChildrenAnimation: the first such component in the instance, cached.
// Thread: main thread only.

#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/content/object_template.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "script/lua_function.h"

namespace Vantor::View {

class EffectReference final : public engine::Component {
 public:
  engine::Ref<engine::ObjectTemplate> refer;
  engine::Ref<engine::SceneObject> _instance;
  script::LuaFunction createEvent;
  float delay = 0.0f;
  bool isForceLayer = false;
  std::string layerName;
  bool childrenActive = true;
  bool setChildrenActive = false;

  engine::SceneObject* GetInstance();
  void Create();
  void SetChildrenActive(bool value);
  engine::Animator* ChildrenAnimator();
  engine::Animation* ChildrenAnimation();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { createEvent.Release(); }

 private:
  engine::Routine DelayedShow();
  void ForceLayer(engine::SceneObject& root) const;

  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::Animation> _animation;
};

}  // namespace Vantor::View
