/*
 * Registers the AnimationDirection enum's Reverse, Toggle and Forward values under those names
 * with the engine's type registry.
 */
#include "view/ui/animation_direction.h"

#include "engine/core/type_builder.h"

namespace Vantor::View {

void RegisterAnimationDirection() {
  using D = AnimationDirection;
  engine::EnumBuilder<D>("AnimationDirection")
      .Value("Reverse", D::Reverse)
      .Value("Toggle", D::Toggle)
      .Value("Forward", D::Forward);
}

}  // namespace Vantor::View
