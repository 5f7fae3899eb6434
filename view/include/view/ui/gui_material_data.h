#pragma once
// GUIMaterialData (a global script class): one shared UI material of TEffectUtils' table: its key,
// the material and one entry per acquisition (the acquiring scene object). The table destroys the
// material when the last entry goes. Shared, so a holder's record stays readable after the table
// dropped it (its material then reads as destroyed).
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"

namespace Vantor::View {

class GUIMaterialData {
 public:
  std::string id;
  engine::Ref<engine::Material> mat;
  std::vector<engine::Ref<engine::SceneObject>> children;
};

}  // namespace Vantor::View
