#pragma once
// Vantor::View::ShaderAnimation: one property (shaderName) of a given material (mat, shared by every
// renderer that uses it): Float = clamped lerp(fromF, toF, v); Vector = (x, y, z, 0), each of x, y, z
// the clamped lerp of fromV and toV (so toV.z at v = 1, fromV.z at v = 0, finite everywhere);
// Color = clamped lerp(fromC, toC, v); other types write nothing. Without a material each step
// fails with a clear error.
// Thread: main thread only.

#include <cstdint>
#include <string>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "view/render/anim_tween.h"

namespace Vantor::View {

enum class ShaderAnimationType : std::int32_t { Float = 0, Vector = 1, Color = 2 };

class ShaderAnimation : public TTweenAnimation {
 public:
  ShaderAnimation() = default;

  engine::Ref<engine::Material> mat;
  ShaderAnimationType animationType = ShaderAnimationType::Float;
  std::string shaderName;
  float fromF = 0.0f;
  float toF = 1.0f;
  engine::Vector3 fromV;
  engine::Vector3 toV{1, 1, 1};
  engine::Color fromC{1, 1, 1, 1};
  engine::Color toC{0, 0, 0, 1};

 protected:
  void TweenPlayIntervarl(float value) override;
};

}  // namespace Vantor::View
