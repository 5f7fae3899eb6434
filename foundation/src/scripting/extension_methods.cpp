/*
 * Static helpers on transforms and scene objects, registered by name through the class builder.
 * Visibility is kept in the local scale, zero for hidden and one for shown, so the query reads
 * back what the setter wrote.
 */
#include "foundation/scripting/extension_methods.h"

#include "engine/core/type_builder.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Vantor::Utils {

// The position is set in world space, the rotation and scale in local space.
void ExtensionMethods::ResetTransformation(engine::Transform* transform) {
  if (!transform || !transform->IsAlive()) return;
  transform->SetPosition(engine::Vector3::zero);
  transform->SetLocalRotation(engine::Quaternion::identity);
  transform->SetLocalScale(engine::Vector3::one);
}

void ExtensionMethods::SetVisible(engine::SceneObject* object, bool visible) {
  if (!object || !object->IsAlive()) return;
  // Hiding activates the object too: hidden here means active at zero scale.
  if (!object->ActiveSelf()) object->SetActive(true);
  // A scale of (2, 2, 2) comes back as (1, 1, 1) after a hide and a show.
  object->GetTransform()->SetLocalScale(visible ? engine::Vector3::one : engine::Vector3::zero);
}

bool ExtensionMethods::IsVisible(const engine::SceneObject* object) {
  if (!object || !object->IsAlive()) return false;
  return object->GetTransform()->GetLocalScale() != engine::Vector3::zero;
}

void RegisterExtensionMethods() {
  engine::ClassBuilder<ExtensionMethods>("Vantor.Utils.ExtensionMethods")
      .Static("ResetTransformation", &ExtensionMethods::ResetTransformation)
      .Static("SetVisible", &ExtensionMethods::SetVisible)
      .Static("IsVisible", &ExtensionMethods::IsVisible);
}

}  // namespace Vantor::Utils
