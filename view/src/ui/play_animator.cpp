/*
 * Plays stateName on an Animator through LuaHelper, on top of the PointerPlay base.
 */
#include "view/ui/play_animator.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "foundation/scripting/lua_helper.h"
#include "pointer_play_members.h"

namespace Vantor::View {

void PlayAnimator::Play(int dir) {
  if (animator) Utils::LuaHelper::PlayAnimator(animator.Get(), stateName, dir);
}

void PlayAnimator::Start() {
  // Found before the base Start runs, in case that already plays; an Animator set beforehand is
  // kept.
  if (!animator) animator = engine::Ref<engine::Animator>(GetSceneObject()->GetComponentInParent<engine::Animator>());
  PointerPlay::Start();
}

void RegisterPlayAnimator() {
  engine::ClassBuilder<PlayAnimator> builder("PlayAnimator");
  builder.Base<engine::Component>().Field("animator", &PlayAnimator::animator);
  AddPointerPlayMembers(builder);
}

}  // namespace Vantor::View
