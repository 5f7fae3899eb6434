#pragma once
// MeshFilterBakedInfo: one baked mesh of a BakeManager's scene part (content data): its filter and
// renderer, where its lightmap sits (`so`: scale x, y and offset z, w), the indices of its lightmap and
// base material in the manager's lists, and the pair key the manager fills in (lmIndex | matIndex << 16).
// Thread: main thread only.

#include <string>

#include "engine/core/ref.h"
#include "engine/math/vector4.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace Vantor::View {

class MeshFilterBakedInfo {
 public:
  engine::Ref<engine::MeshFilter> mf;
  engine::Ref<engine::MeshRenderer> mr;
  engine::Vector4 so;
  int lmIndex = 0;
  int matIndex = 0;
  int ID = 0;

  // The pair key of a lightmap and a material index.
  static int KeyOf(int lightmap, int material);

  // Why SetUV2 cannot run (no filter, no mesh, no renderer); empty when it can.
  std::string Problem() const;

  // The mesh's second texture coordinates (its first when it has none) placed into the lightmap,
  // (u * so.x + so.z, v * so.y + so.w), become the second ones of the filter's own mesh instance (the
  // shared mesh stays untouched); the renderer draws with `mat`. Throws std::runtime_error with
  // Problem() when it cannot run.
  void SetUV2(engine::Material* mat);
};

}  // namespace Vantor::View
