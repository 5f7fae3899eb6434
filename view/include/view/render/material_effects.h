#pragma once
// Components that animate values of their renderer's instance material (the per-object copy the
// renderer makes, so other users of the shared material are left alone), looked up once when created:
// - UVAnimation: the texture offset of `property` = (elapsed * uSpeed, elapsed * vSpeed), elapsed being
//   the game (scaled) time since it was created.
// - ShadowHeightAdjust: the float "_groundHeight" = AdjustHeight + the object's world height, when
//   created and every frame.
// Without a renderer or a material they do nothing. Thread: main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Vantor::View {

class UVAnimation final : public engine::Component {
 public:
  float uSpeed = 0.0f;
  float vSpeed = 0.0f;
  std::string property = "_MainTex";
  float startTime = 0.0f;
  engine::Ref<engine::Renderer> rend;
  engine::Ref<engine::Material> mat;

 protected:
  void Awake() override;
  void Update() override;
};

class ShadowHeightAdjust final : public engine::Component {
 public:
  engine::Ref<engine::Renderer> MR;
  engine::Ref<engine::Material> Mat;
  float AdjustHeight = 0.0f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void WriteHeight();
};

}  // namespace Vantor::View
