#pragma once
// AnimationDirection (a global script enum): how a click-triggered component plays its clip or state,
// in the values LuaHelper's PlayAnimation and PlayAnimator take as their direction.

namespace Vantor::View {

enum class AnimationDirection { Reverse = -1, Toggle = 0, Forward = 1 };

}  // namespace Vantor::View
