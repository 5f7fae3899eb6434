/*
 * Keeps the picture and mask atlases with their textures, answers lookups by picture name, and
 * builds one tile object per material. The first manager to wake or be enabled becomes the shared
 * instance that tile renderers query, and it gives up that place when destroyed. Sprite and
 * texture are fetched by separate calls with the same name, and both go through the atlas's search
 * order, so they match.
 */
#include "view/render/thumbnail_tile_manager.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "view/render/thumbnail_tile_renderer.h"

namespace Vantor::View {

namespace {

// The static is created on first use, so it does not depend on the order in which other files'
// globals are set up.
engine::Ref<ThumbnailTileManager>& Registered() {
  static engine::Ref<ThumbnailTileManager> instance;
  return instance;
}

// A name in the atlas's first list gives the first texture, one in the second list gives the
// second. A missing atlas or an unknown name gives null.
engine::Texture2D* TextureOf(const ThumbnailTileAtlas* atlas, std::string_view name, engine::Texture2D* first,
                             engine::Texture2D* second) {
  if (!atlas) return nullptr;
  switch (atlas->GetAtlasIndex(name)) {
    case 0: return first;
    case 1: return second;
    default: return nullptr;
  }
}

}  // namespace

ThumbnailTileManager* ThumbnailTileManager::Instance() { return Registered().Get(); }

void ThumbnailTileManager::ResetForTests() { Registered() = engine::Ref<ThumbnailTileManager>(); }

// A later manager does not displace the registered one. Running this from OnEnable as well as
// Awake lets a manager that found the place taken claim it when it is enabled after the place has
// become free.
void ThumbnailTileManager::RegisterIfFree() {
  if (!Registered()) Registered() = engine::Ref<ThumbnailTileManager>(this);
}

void ThumbnailTileManager::Awake() { RegisterIfFree(); }

void ThumbnailTileManager::OnEnable() { RegisterIfFree(); }

void ThumbnailTileManager::OnDestroy() {
  // Destroying a manager that was not the registered one must not take the instance away from the
  // tiles.
  if (Registered().Get() == this) Registered() = engine::Ref<ThumbnailTileManager>();
}

std::shared_ptr<ThumbnailTileSprite> ThumbnailTileManager::GetTileSprite(std::string_view rSpriteName) const {
  const ThumbnailTileAtlas* atlas = TileAtlas.Get();
  return atlas ? atlas->GetSprite(rSpriteName) : nullptr;
}

engine::Texture2D* ThumbnailTileManager::GetTileTex(std::string_view rSpriteName) const {
  return TextureOf(TileAtlas.Get(), rSpriteName, TileAtlasTex.Get(), TileAtlasTex2.Get());
}

std::shared_ptr<ThumbnailTileSprite> ThumbnailTileManager::GetTileMaskSprite(std::string_view rSpriteName) const {
  const ThumbnailTileAtlas* atlas = TileMaskAtlas.Get();
  return atlas ? atlas->GetSprite(rSpriteName) : nullptr;
}

engine::Texture2D* ThumbnailTileManager::GetTileMaskTex(std::string_view rSpriteName) const {
  return TextureOf(TileMaskAtlas.Get(), rSpriteName, TileAtlasMaskTex.Get(), TileAtlasMaskTex2.Get());
}

void ThumbnailTileManager::Build() {
  engine::World& world = GetSceneObject()->GetWorld();
  // Index by position and re-read the count: a material list changed by a tile's hook stays in bounds.
  for (std::size_t i = 0; i < TileMaterials.size(); ++i) {
    // Names count from 1, so TileMaterials[0] goes to city_tile_1, which shows the picture tile_1.
    const std::string n = std::to_string(i + 1);
    engine::SceneObject* object = world.CreateObject("city_tile_" + n);
    object->GetTransform()->SetParent(GetTransform(), true);
    auto* tile = object->AddComponent<ThumbnailTileRenderer>();
    tile->TileName = "tile_" + n;
    // The material has to be set before ReBuildMaterial, which hands it to the renderer. UpdateMat
    // is not called here, so the tile's picture, size and place are not yet applied.
    tile->TileMat = TileMaterials[i];
    tile->ReBuildMesh();
    tile->ReBuildMaterial();
  }
}

void RegisterThumbnailTileManager() {
  using T = ThumbnailTileManager;
  engine::ClassBuilder<T>("ThumbnailTileManager")
      .Base<engine::Component>()
      .StaticProperty("Instance", &T::Instance)
      .StaticProperty("__instance", &T::Instance)
      .Field("TileAtlas", &T::TileAtlas)
      .Field("TileMaskAtlas", &T::TileMaskAtlas)
      .Field("SharedMesh", &T::SharedMesh)
      .Field("TileMaterials", &T::TileMaterials)
      .Field("TileAtlasTex", &T::TileAtlasTex)
      .Field("TileAtlasTex2", &T::TileAtlasTex2)
      .Field("TileAtlasMaskTex", &T::TileAtlasMaskTex)
      .Field("TileAtlasMaskTex2", &T::TileAtlasMaskTex2)
      .Method("GetTileSprite", &T::GetTileSprite)
      .Method("GetTileTex", &T::GetTileTex)
      .Method("GetTileMaskSprite", &T::GetTileMaskSprite)
      .Method("GetTileMaskTex", &T::GetTileMaskTex)
      .Method("Build", &T::Build);
}

}  // namespace Vantor::View
