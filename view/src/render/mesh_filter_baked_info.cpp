/*
 * Moves a mesh's lightmap coordinates to their place in the lightmap and gives its renderer the
 * matching material. Problem() names the first thing a record lacks, and SetUV2 throws with that
 * text before changing anything.
 */
#include "view/render/mesh_filter_baked_info.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::View {

// The lightmap takes the low 16 bits and the material the bits above: lightmap 3 with material 2
// gives 3 + 131072 = 131075. A lightmap index above 65535 would run into the material's bits.
int MeshFilterBakedInfo::KeyOf(int lightmap, int material) {
  // Unsigned, so that a shift past bit 31 (a material index beyond the key's 15 bits) is defined.
  return static_cast<int>(static_cast<std::uint32_t>(lightmap) | (static_cast<std::uint32_t>(material) << 16));
}

// The order matters, as the mesh is asked for only once the filter is known to exist. An empty
// string means the record is usable.
std::string MeshFilterBakedInfo::Problem() const {
  if (!mf) return "has no mesh filter";
  if (!mf->GetMesh()) return "has a mesh filter without a mesh";
  if (!mr) return "has no mesh renderer";
  return {};
}

void MeshFilterBakedInfo::SetUV2(engine::Material* mat) {
  if (const std::string problem = Problem(); !problem.empty())
    throw std::runtime_error("MeshFilterBakedInfo.SetUV2: the record " + problem);
  const engine::Mesh& shared = *mf->GetMesh();
  // A copy, so the shared mesh is not altered; the first UV set stands in when there is no second.
  std::vector<engine::Vector2> uv = shared.UV2().empty() ? shared.UV() : shared.UV2();
  // x and y of so scale, z and w shift: p.x = 0.5 with scale 0.25 and shift 0.5 gives 0.625.
  for (engine::Vector2& p : uv) p = engine::Vector2(p.x * so.x + so.z, p.y * so.y + so.w);
  mr->SetMaterial(mat);
  mf->GetMeshInstance()->SetUV2(uv);
}

void RegisterMeshFilterBakedInfo() {
  using T = MeshFilterBakedInfo;
  engine::ClassBuilder<T>("MeshFilterBakedInfo")
      .Constructor<>()
      .ContentField("mf", &T::mf)
      .ContentField("mr", &T::mr)
      .ContentField("so", &T::so)
      .ContentField("lmIndex", &T::lmIndex)
      .ContentField("matIndex", &T::matIndex)
      .ContentField("ID", &T::ID);
}

}  // namespace Vantor::View
