/*
 * Shows one named atlas picture on a tile object. ReBuild gives the object its mesh filter,
 * renderer, shared mesh and material; UpdateMat then asks the shared manager for the picture and
 * turns its pixel rectangles into scale, position and per-renderer shader values. UpdateMat draws
 * through the MeshRenderer field that ReBuildMaterial fills, and while that is empty it updates
 * only the fields and the transform.
 */
#include "view/render/thumbnail_tile_renderer.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/render/material_property_block.h"
#include "exported_classes.h"
#include "view/render/thumbnail_tile_manager.h"

namespace Vantor::View {

namespace {

// The atlas textures are 1024 pixels square; the layout is 1470 pixels high.
constexpr float kAtlasSize = 1024.0f;
constexpr float kLayoutHeight = 1470.0f;

}  // namespace

void ThumbnailTileRenderer::UpdateMat() {
  const ThumbnailTileManager* manager = ThumbnailTileManager::Instance();
  if (!manager) return;
  const std::shared_ptr<ThumbnailTileSprite> picture =
      IsMask ? manager->GetTileMaskSprite(TileName) : manager->GetTileSprite(TileName);
  if (!picture) return;
  // Checked before any field is written, so a picture with a bad channel leaves the tile entirely
  // unchanged.
  if (picture->Channel < 0 || picture->Channel > 3) {
    engine::Log::Error("ThumbnailTileRenderer " + GetSceneObject()->GetName() + ": picture '" + TileName +
                       "' has channel " + std::to_string(picture->Channel) + " (0-3 expected); left as it was");
    return;
  }
  engine::Texture2D* texture = IsMask ? manager->GetTileMaskTex(TileName) : manager->GetTileTex(TileName);
  const engine::Rect& uv = picture->UV;
  SpriteChannel = picture->Channel;
  Width = uv.width;
  Height = uv.height;
  // The vertical axis is flipped: uv.y is measured from the opposite edge to the offset. With y
  // 100 and height 200 the offset is 1024 - 100 - 200 = 724.
  Offset = engine::Vector2(uv.x, kAtlasSize - uv.y - uv.height);
  constexpr float kPerPixel = 1.0f / kAtlasSize;
  // Pixels become fractions of the atlas, scale first and offset second: a width of 256 gives
  // 0.25.
  UVRect = engine::Vector4(Width * kPerPixel, Height * kPerPixel, Offset.x * kPerPixel, Offset.y * kPerPixel);
  // Width goes on x and height on z, so the tile lies flat in the x-z plane.
  GetTransform()->SetLocalScale(engine::Vector3(Width, 1, Height));
  const engine::Rect& origin = picture->OriginUV;
  // The position is the centre of the picture's rectangle, with the layout's vertical axis
  // flipped. An origin of (100, 70) and a size of 200 by 100 give x = 100 + 100 = 200 and z = 1470
  // - 100 - 70 + 50 = 1350.
  OffsetPos = engine::Vector3(origin.x + uv.width * 0.5f, 0, kLayoutHeight - uv.height - origin.y + uv.height * 0.5f);
  GetTransform()->SetLocalPosition(OffsetPos);
  engine::MeshRenderer* renderer = MeshRenderer.Get();
  if (!renderer) return;
  renderer->SetMaterial(TileMat.Get());
  // Texture, channel and placement go into a block on this renderer and not into the material, so
  // tiles given the same material can show different pictures.
  engine::MaterialPropertyBlock block;
  block.SetTexture("_MainTex", engine::Ref<engine::Texture2D>(texture));
  block.SetFloat("_CHANNEL", static_cast<float>(SpriteChannel));
  block.SetVector("_MainTex_ST", UVRect);
  renderer->SetPropertyBlock(block);
}

void ThumbnailTileRenderer::ReBuild() {
  ReBuildMesh();
  ReBuildMaterial();
}

void ThumbnailTileRenderer::ReBuildMesh() {
  engine::SceneObject* self = GetSceneObject();
  // An existing component is reused, so rebuilding again does not stack up filters.
  engine::MeshFilter* filter = self->GetComponent<engine::MeshFilter>();
  if (!filter) filter = self->AddComponent<engine::MeshFilter>();
  MeshFilter = filter;
  // Without a manager the tile keeps the mesh it has.
  if (const ThumbnailTileManager* manager = ThumbnailTileManager::Instance()) filter->SetMesh(manager->SharedMesh.Get());
}

void ThumbnailTileRenderer::ReBuildMaterial() {
  engine::SceneObject* self = GetSceneObject();
  engine::MeshRenderer* renderer = self->GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = self->AddComponent<engine::MeshRenderer>();
  MeshRenderer = renderer;
  renderer->SetSharedMaterial(TileMat.Get());
}

void RegisterThumbnailTileRenderer() {
  using T = ThumbnailTileRenderer;
  engine::ClassBuilder<T>("ThumbnailTileRenderer")
      .Base<engine::Component>()
      .Field("TileName", &T::TileName)
      .Field("IsMask", &T::IsMask)
      .Field("CityID", &T::CityID)
      .Field("ParentCityID", &T::ParentCityID)
      .Field("TileMat", &T::TileMat)
      .Field("SpriteChannel", &T::SpriteChannel)
      .Field("Width", &T::Width)
      .Field("Height", &T::Height)
      .Field("Offset", &T::Offset)
      .Field("OffsetPos", &T::OffsetPos)
      .Field("MeshFilter", &T::MeshFilter)
      .Field("MeshRenderer", &T::MeshRenderer)
      .Field("UVRect", &T::UVRect)
      .Method("UpdateMat", &T::UpdateMat)
      .Method("ReBuild", &T::ReBuild);
}

}  // namespace Vantor::View
