// LuaHelper: playing a legacy clip or a state machine in a direction (forwards 1, backwards -1,
// toggle 0).

#include <cmath>

#include "foundation/scripting/lua_helper.h"

namespace Vantor::Utils {

// Returns the state that was started, or null when the animation is gone or no state is found. An
// empty name stands for the animation's own clip.
std::shared_ptr<engine::AnimationState> LuaHelper::PlayAnimation(engine::Animation* animation, std::string_view name,
                                                                  int dir) {
  if (!animation || !animation->IsAlive()) return nullptr;
  std::string stateName(name);
  if (stateName.empty()) {
    engine::AnimationClip* clip = animation->GetClip();
    if (!clip) return nullptr;
    stateName = clip->GetName();
  }
  std::shared_ptr<engine::AnimationState> state = animation->GetState(stateName);
  if (!state) return nullptr;
  // With speed 1, time 0 and length 2, a toggle gives -1; the next lines then set the time to 2
  // and the speed to -1.
  if (dir == 0) dir = state->GetSpeed() > 0 && state->GetTime() == 0 ? -1 : 1;
  // Only the exact ends are moved: a state caught midway turns round where it is.
  if (dir == -1 && state->GetTime() == 0) state->SetTime(state->GetLength());
  if (dir == 1 && state->GetTime() == state->GetLength()) state->SetTime(0);
  // The old sign is dropped first, so direction comes from dir alone.
  state->SetSpeed(static_cast<float>(dir) * std::fabs(state->GetSpeed()));
  animation->Play(stateName);
  animation->Sample();  // the first pose shows in this frame
  return state;
}

std::optional<engine::AnimatorStateInfo> LuaHelper::PlayAnimator(engine::Animator* animator, std::string_view name,
                                                                 int dir) {
  if (!animator || !animator->IsAlive()) return std::nullopt;
  const engine::AnimatorStateInfo before = animator->GetCurrentAnimatorStateInfo(0);
  const float speed = animator->GetFloat("speed");
  // A "speed" of 1.5 toggles to -1.5 with start 1, and the next toggle to 1.5 with start 0.
  if (dir == 0) dir = speed > 0 ? -1 : 1;
  float start = 1.0f;
  if (dir == 1) {
    animator->SetFloat("speed", std::fabs(speed));
    start = 0.0f;
  } else if (dir == -1) {
    animator->SetFloat("speed", -std::fabs(speed));
  }
  if (name.empty())
    animator->Play(before.fullPathHash, 0, start);
  else
    animator->Play(name, 0, start);
  // Read before Play, so it describes the state that was current until this call.
  return before;
}

}  // namespace Vantor::Utils
