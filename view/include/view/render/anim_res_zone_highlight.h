#pragma once
// Vantor::View::ResZoneHighLightAnimation: a ColorAnimation that tints a shared material instead of
// graphics. When its object is created (after the root's created hook) it keeps the shared material of
// the first active mesh renderer on the object or below it (`smat`); each step sets that material's
// "_TintColor" = clamped lerp(from, to, v), so every object sharing the material changes with it.
// Without such a material each step fails with a clear error. Not exposed to scripts.
// Thread: main thread only.

#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "view/render/anim_color.h"

namespace Vantor::View {

class ResZoneHighLightAnimation : public ColorAnimation {
 public:
  ResZoneHighLightAnimation() = default;

  engine::Ref<engine::Material> smat;

 protected:
  void Awake() override;
  void TweenPlayIntervarl(float value) override;
};

}  // namespace Vantor::View
