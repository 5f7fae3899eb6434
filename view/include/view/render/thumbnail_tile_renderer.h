#pragma once
// ThumbnailTileRenderer: one tile of the thumbnail map. The tile draws the manager's shared quad (one
// unit in x and z), scaled to its picture and placed from the picture's layout rectangle, textured from
// one colour channel of the picture's atlas texture through a property block (thumbnail_tile_manager.h).
//
// - UpdateMat (also when created): without a registered manager or a picture of TileName (from the mask
//   atlas with IsMask), nothing changes. Else: SpriteChannel, Width, Height from the picture; Offset =
//   (UV.x, 1024 - UV.y - UV.height) (bottom-left based); UVRect = (Width, Height, Offset) / 1024; local
//   scale (Width, 1, Height); OffsetPos = local position = (OriginUV.x + Width / 2, 0,
//   1470 - UV.height - OriginUV.y + UV.height / 2). With MeshRenderer set, TileMat becomes its material
//   and a new block carries "_MainTex" (the picture's texture, or none), "_CHANNEL" and "_MainTex_ST".
//   A picture whose channel is outside 0-3 is refused with an error and the tile stays as it was.
// - ReBuildMesh / ReBuildMaterial: the object's filter and renderer (added when missing) take the
//   manager's SharedMesh (kept without a manager) and TileMat. ReBuild: both.
// CityID and ParentCityID are the scripts' own. Thread: main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"

namespace Vantor::View {

class ThumbnailTileRenderer final : public engine::Component {
 public:
  std::string TileName;
  bool IsMask = false;
  int CityID = 0;
  int ParentCityID = 0;
  engine::Ref<engine::Material> TileMat;
  int SpriteChannel = 0;
  float Width = 0;
  float Height = 0;
  engine::Vector2 Offset;
  engine::Vector3 OffsetPos;
  engine::Ref<engine::MeshFilter> MeshFilter;
  engine::Ref<engine::MeshRenderer> MeshRenderer;
  engine::Vector4 UVRect;

  void UpdateMat();
  void ReBuild();
  void ReBuildMesh();
  void ReBuildMaterial();

 protected:
  void Awake() override { UpdateMat(); }
};

}  // namespace Vantor::View
