#pragma once
// ModelPrefabRefrence: an instance of a model template (`refer`) under its object, made when created
// (autoInstantiate) or on demand, with one sorting order for all its renderers and, optionally, a UI
// mask item on each of them.
//
// Contract
// - Instantiate(): with an instance, SetChildrenActive(isActive) only. Otherwise the instance is made
//   under this object (local placement kept); renderQueue other than -1 becomes the sorting order of
//   every renderer in it (inactive included); isMask adds mask items; isActive activates it (else it
//   keeps the template's activation). No template: logged, nothing made.
// - SetChildrenActive(value): isActive = value; (de)activates the instance, or makes one for true.
// Not seen by scripts (content sets the fields). Thread: main thread only.

#include "engine/content/object_template.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Vantor::View {

class ModelPrefabRefrence final : public engine::Component {
 public:
  engine::Ref<engine::ObjectTemplate> refer;
  bool autoInstantiate = false;
  int renderQueue = 0;
  bool isMask = false;
  engine::Ref<engine::SceneObject> m_instance;
  bool isActive = true;

  void Instantiate();
  void SetChildrenActive(bool value);
  void AddMaskItems();

 protected:
  void Awake() override {
    if (autoInstantiate) Instantiate();
  }
};

}  // namespace Vantor::View
