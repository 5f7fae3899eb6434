#pragma once
// ThumbnailTileManager: the thumbnail map's holder of its tile atlases, their textures, the quad every
// tile draws and the tile materials; one per scene, registered as Instance.
//
// - Registration: a manager registers itself when created or enabled while none is registered.
//   Destroying the registered manager clears the slot; destroying another one leaves the registered
//   manager in place (a second manager's end must not orphan a live first one). The slot is a Ref:
//   a destroyed manager reads as null.
// - Lookups (GetTile*): none without the atlas they read (TileAtlas, or TileMaskAtlas for the mask
//   ones); textures by the picture's atlas index (0: the first texture, 1: the second, -1: none).
// - Build(): one tile object per entry of TileMaterials, "city_tile_<n>" (n from 1) under this object,
//   showing "tile_<n>" with material n - 1, its mesh and material in place, its picture applied later by
//   ThumbnailTileRenderer::UpdateMat.
// Textures, mesh and materials are held, not owned. Thread: main thread only.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "view/render/thumbnail_tile_atlas.h"

namespace Vantor::View {

class ThumbnailTileManager final : public engine::Component {
 public:
  engine::Ref<ThumbnailTileAtlas> TileAtlas;
  engine::Ref<ThumbnailTileAtlas> TileMaskAtlas;
  engine::Ref<engine::Mesh> SharedMesh;
  std::vector<engine::Ref<engine::Material>> TileMaterials;
  engine::Ref<engine::Texture2D> TileAtlasTex;
  engine::Ref<engine::Texture2D> TileAtlasTex2;
  engine::Ref<engine::Texture2D> TileAtlasMaskTex;
  engine::Ref<engine::Texture2D> TileAtlasMaskTex2;

  static ThumbnailTileManager* Instance();
  static void ResetForTests();

  std::shared_ptr<ThumbnailTileSprite> GetTileSprite(std::string_view rSpriteName) const;
  engine::Texture2D* GetTileTex(std::string_view rSpriteName) const;
  std::shared_ptr<ThumbnailTileSprite> GetTileMaskSprite(std::string_view rSpriteName) const;
  engine::Texture2D* GetTileMaskTex(std::string_view rSpriteName) const;
  void Build();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void RegisterIfFree();
};

}  // namespace Vantor::View
