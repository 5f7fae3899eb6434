#pragma once
// The 3D hero model's baked animation records, data-asset types that content fills: a hero's actions,
// each with its meshes and per-frame vertex lists. Nothing in the client reads them; they start empty.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

namespace Vantor::View {

struct HeroAnimationMeshData {
  std::vector<engine::Vector3> vertices;
};

struct HeroActionData {
  std::vector<engine::Ref<engine::Mesh>> allMeshs;
  std::vector<std::shared_ptr<HeroAnimationMeshData>> allFrames;
};

struct HeroAnimationData {
  std::vector<std::shared_ptr<HeroActionData>> allActions;
};

}  // namespace Vantor::View
