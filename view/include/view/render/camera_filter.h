#pragma once
// CameraFilter: holds a filter material and its parameter for a camera, and does nothing with them:
// when created it hands `mat` to ShaderRefresh::RefeshMat (itself a no-op), and FadeAnimation is an
// empty step kept for the code that calls it. Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector4.h"
#include "engine/render/material.h"

namespace Vantor::View {

class CameraFilter final : public engine::Component {
 public:
  engine::Ref<engine::Material> mat;
  engine::Vector4 _parameter;

  void FadeAnimation(int fromId, int toId) {
    (void)fromId;
    (void)toId;
  }

 protected:
  void Awake() override;
};

}  // namespace Vantor::View
