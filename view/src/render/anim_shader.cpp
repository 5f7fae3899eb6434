// ShaderAnimation: a float, vector or colour property of a material.

#include "view/render/anim_shader.h"

#include <stdexcept>

#include "anim_lerp.h"
#include "engine/core/type_builder.h"
#include "engine/math/vector4.h"

namespace Vantor::View {

void ShaderAnimation::TweenPlayIntervarl(float value) {
  engine::Material* material = mat.Get();
  if (!material) throw std::runtime_error("ShaderAnimation on '" + GetName() + "' has no material (mat)");
  switch (animationType) {
    case ShaderAnimationType::Float:
      material->SetFloat(shaderName, ClampedLerp(fromF, toF, value));
      break;
    case ShaderAnimationType::Vector: {
      // z follows the same clamped lerp as x and y: it ends on toV.z and has a value for every v.
      const engine::Vector3 v = ClampedLerp(fromV, toV, value);
      material->SetVector(shaderName, engine::Vector4(v.x, v.y, v.z, 0));
      break;
    }
    case ShaderAnimationType::Color:
      material->SetColor(shaderName, ClampedLerp(fromC, toC, value));
      break;
  }
}

void RegisterShaderAnimationType() {
  engine::EnumBuilder<ShaderAnimationType>("ShaderAnimationType")
      .Value("Float", ShaderAnimationType::Float)
      .Value("Vector", ShaderAnimationType::Vector)
      .Value("Color", ShaderAnimationType::Color);
}

void RegisterShaderAnimation() {
  using T = ShaderAnimation;
  engine::ClassBuilder<T>("ShaderAnimation")
      .Base<TTweenAnimation>()
      .Field("mat", &T::mat)
      .Field("animationType", &T::animationType)
      .Field("shaderName", &T::shaderName)
      .Field("fromF", &T::fromF)
      .Field("toF", &T::toF)
      .Field("fromV", &T::fromV)
      .Field("toV", &T::toV)
      .Field("fromC", &T::fromC)
      .Field("toC", &T::toC)
      .Method("Awake", &T::CreatedHook);
}

}  // namespace Vantor::View
