#pragma once
// The material tweens: each writes to the instance material of a renderer (`render`, the renderer on
// its object unless one is set; looked up once), the per-renderer copy the renderer makes on first
// access, so that other renderers sharing the material are left alone.
// - MatAlphaAnimation: a = lerp(from, to, v); "_AddColor" = (a, a, a, its current alpha).
// - MatColorAnimation: the main colour ("_Color") = clamped lerp(from, to, v).
// - MatUVAnimation: the texture offset of `propertyName` = (uSpeed * v, vSpeed * v); from and to take
//   no part. The offset is stored as materials store texture placements, the vector
//   "<propertyName>_ST" = (scale x, scale y, offset x, offset y), its scale kept (1, 1 when unset).
// Without a renderer or a material each step fails with a clear error.
// Thread: main thread only.

#include <string>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "view/render/anim_tween.h"

namespace Vantor::View {

// The renderer the three write to, looked up on the object on first use unless set.
struct MaterialTarget {
  engine::Ref<engine::Renderer> render;
  bool lookedUp = false;
  // The renderer's instance material; throws a clear error naming `self` when there is none.
  engine::Material& InstanceMaterial(const engine::Component& self);
};

class MatAlphaAnimation : public TTweenAnimation {
 public:
  MatAlphaAnimation() = default;

  MaterialTarget target;

  float from = 0.0f;
  float to = 1.0f;

 protected:
  void TweenPlayIntervarl(float value) override;
};

class MatColorAnimation : public TTweenAnimation {
 public:
  MatColorAnimation() = default;

  MaterialTarget target;

  engine::Color from{1, 1, 1, 1};
  engine::Color to{1, 1, 1, 1};

 protected:
  void TweenPlayIntervarl(float value) override;
};

class MatUVAnimation : public TTweenAnimation {
 public:
  MatUVAnimation() = default;

  MaterialTarget target;

  float from = 0.0f;
  float to = 1.0f;
  float uSpeed = 1.0f;
  float vSpeed = 0.0f;
  std::string propertyName = "_MainTex";

 protected:
  void TweenPlayIntervarl(float value) override;
};

}  // namespace Vantor::View
