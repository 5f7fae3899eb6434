/*
 * Sets rotations from a camera's position on every Update. A root component drives the transforms
 * listed in ChildTransforms, and any other drives only its own. CollectChildren rebuilds that list
 * in Awake and again in OnEnable, so the most recent call decides which objects turn. Without a
 * camera Update leaves all rotations alone.
 */
#include "view/render/billboard.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/math/quaternion.h"
#include "exported_classes.h"

namespace {

// The object and its active descendants, depth first in sibling order.
void Walk(engine::Transform* t, std::vector<engine::Transform*>& out) {
  out.push_back(t);
  for (engine::Transform* child : t->Children())
    if (child->GetSceneObject()->ActiveInHierarchy()) Walk(child, out);
}

// Matches by substring: an entry "Flag" lists both "Flag_01" and "BigFlag". An empty white list
// matches nothing.
bool Listed(const std::string& name, const std::vector<std::string>& whiteList) {
  for (const std::string& entry : whiteList)
    if (name.find(entry) != std::string::npos) return true;
  return false;
}

// World up kept up; a zero look vector keeps the rotation it has.
void TurnAlong(engine::Transform& t, const engine::Vector3& look) {
  // Happens with a fixed Y axis when the camera is straight above or below: eye (3, 9, 4) and
  // child (3, 1, 4) give a zero look.
  if (look.normalized() == engine::Vector3::zero) return;
  t.SetRotation(engine::Quaternion::LookRotation(look, engine::Vector3::up));
}

}  // namespace

void Billboard::CollectChildren(bool byWhiteList) {
  std::vector<engine::Transform*> all;
  Walk(GetTransform(), all);
  // Cleared first because Awake and OnEnable both fill it. An object inactive during the walk
  // stays out until the next collection.
  ChildTransforms.clear();
  for (engine::Transform* t : all)
    if (!byWhiteList || Listed(t->GetSceneObject()->GetName(), WhiteList)) ChildTransforms.emplace_back(t);
}

void Billboard::Awake() {
  if (IsRoot) CollectChildren(false);
}

void Billboard::OnEnable() {
  if (!ToCamera) ToCamera = engine::Ref<engine::Camera>(engine::Camera::Current());
  if (IsRoot) CollectChildren(true);
}

void Billboard::Update() {
  const engine::Camera* camera = ToCamera.Get();
  if (!camera) return;
  const engine::Vector3 eye = camera->GetTransform()->GetPosition();
  if (IsRoot) {
    for (const engine::Ref<engine::Transform>& child : ChildTransforms) {
      engine::Transform* t = child.Get();
      // Walk puts the root itself first in the list, so it has to be skipped here.
      if (!t || t == GetTransform()) continue;
      const engine::Vector3 position = t->GetPosition();
      engine::Vector3 target = eye;
      if (IsFixedYAxis) target.y = position.y;
      TurnAlong(*t, target - position);
    }
    return;
  }
  mDirTemp = eye;
  if (IsFixedYAxis) mDirTemp.y = GetTransform()->GetPosition().y;
  TurnAlong(*GetTransform(), mDirTemp);
}

void RegisterBillboard() {
  // Placed by scene content; scripts do not reach its members.
  engine::ClassBuilder<Billboard>("Billboard")
      .Base<engine::Component>()
      .ContentField("ToCamera", &Billboard::ToCamera)
      .ContentField("IsRoot", &Billboard::IsRoot)
      .ContentField("IsFixedYAxis", &Billboard::IsFixedYAxis)
      .ContentField("WhiteList", &Billboard::WhiteList);
}
