/*
 * Plays stateName on an Animation through LuaHelper, while the PointerPlay base supplies the
 * shared start-up and script members.
 */
#include "view/ui/play_animation.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "foundation/scripting/lua_helper.h"
#include "pointer_play_members.h"

namespace Vantor::View {

void PlayAnimation::Play(int dir) {
  if (animation1) Utils::LuaHelper::PlayAnimation(animation1.Get(), stateName, dir);
}

void PlayAnimation::Start() {
  // An Animation that is already set is kept; otherwise the search runs before the base Start, so
  // the target is in place if that call plays.
  if (!animation1) animation1 = engine::Ref<engine::Animation>(GetSceneObject()->GetComponentInParent<engine::Animation>());
  PointerPlay::Start();
}

void RegisterPlayAnimation() {
  engine::ClassBuilder<PlayAnimation> builder("PlayAnimation");
  builder.Base<engine::Component>().Field("animation1", &PlayAnimation::animation1);
  builder.Enum<PointerPlay::Trigger>("Trigger", {{"OnClick", PointerPlay::Trigger::OnClick},
                                                  {"OnUp", PointerPlay::Trigger::OnUp},
                                                  {"OnDown", PointerPlay::Trigger::OnDown}});
  // Adds to the same builder, which is why it is a named variable here.
  AddPointerPlayMembers(builder);
}

}  // namespace Vantor::View
