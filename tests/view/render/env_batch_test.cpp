// Environment batches: the pieces' texture coordinates and corners, the batch's drawing order, index
// list, rebuilds and materials, and the manager's table of batches.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/material_property_block.h"
#include "view/render/set_renderer_queue.h"
#include "view/ui/gui_material_data.h"
#include "view/ui/t_effect_utils.h"
#include "env_test_support.h"

namespace env_test {
namespace {

using Quad2 = MapEnvBuildRenderer::Quad2;
using Quad3 = MapEnvBuildRenderer::Quad3;

TEST_F(EnvTest, TextureCoordinatesComeFromThePicturesRectangle) {
  engine::Texture2D* tex = MakeTexture("t", 256, 128);
  Quad2 uv{};
  ASSERT_TRUE(MapEnvBuildRenderer::GetSpriteUV(MakeSprite(tex, {64, 32, 32, 16}), uv));
  EXPECT_EQ(uv, (Quad2{Vector2(0.25f, 0.25f), Vector2(0.375f, 0.25f), Vector2(0.25f, 0.375f), Vector2(0.375f, 0.375f)}));

  // No picture, or a texture of no size: nothing to divide by, the coordinates stay.
  const Quad2 before = uv;
  EXPECT_FALSE(MapEnvBuildRenderer::GetSpriteUV(nullptr, uv));
  EXPECT_FALSE(MapEnvBuildRenderer::GetSpriteUV(MakeSprite(MakeTexture("empty", 0, 0), {0, 0, 4, 4}), uv));
  EXPECT_EQ(uv, before);
}

TEST_F(EnvTest, AnimatedFramesPutThePivotAtTheOrigin) {
  engine::Texture2D* tex = MakeTexture("t", 256, 128);
  struct Case {
    engine::Rect rect;
    Vector2 pivot;  // normalised in the rectangle
    unsigned fixRatioWidth;
    Quad3 corners;
  };
  const Quad3 unit{Vector3(-0.5f, -0.5f, 0), Vector3(0.5f, -0.5f, 0), Vector3(-0.5f, 0.5f, 0), Vector3(0.5f, 0.5f, 0)};
  const Case cases[] = {
      // 100 x 50 pixels, pivot at the bottom middle (50, 0), 100 pixels a unit.
      {{0, 0, 100, 50}, {0.5f, 0}, 100, {Vector3(-0.5f, 0, 0), Vector3(0.5f, 0, 0), Vector3(-0.5f, 0.5f, 0), Vector3(0.5f, 0.5f, 0)}},
      // Pivot at the centre: the quad is centred; 50 pixels a unit doubles it.
      {{0, 0, 100, 50}, {0.5f, 0.5f}, 50, {Vector3(-1, -0.5f, 0), Vector3(1, -0.5f, 0), Vector3(-1, 0.5f, 0), Vector3(1, 0.5f, 0)}},
      // 0 keeps the corners, and so does a frame of no width (no aspect to keep).
      {{0, 0, 100, 50}, {0, 0}, 0, unit},
      {{0, 0, 0, 50}, {0, 0}, 100, unit},
  };
  for (const Case& c : cases) {
    Quad2 uv{};
    Quad3 corners = unit;
    ASSERT_TRUE(MapEnvBuildRenderer::GetSpriteUV(MakeSprite(tex, c.rect, c.pivot), uv, corners, c.fixRatioWidth));
    EXPECT_EQ(corners, c.corners) << c.fixRatioWidth;
    EXPECT_EQ(uv[1], Vector2(c.rect.width / 256, 0));
  }
}

TEST_F(EnvTest, PiecesDrawByZMinusXLargestFirstSortedOnlyWhenMembershipChanges) {
  Atlas* atlas = MakeAtlas("ground");
  MakePiece("a", atlas, {0, 0, 5});
  MakePiece("b", atlas, {3, 0, 1});
  MakePiece("c", atlas, {1, 0, 1});
  MEBInnerRenderer* batch = MEBManager::Find(atlas->GetInstanceID());
  ASSERT_NE(batch, nullptr);
  // Enabled before their first frame: every key was still 0 when they were sorted in.
  EXPECT_EQ(Order(batch), (std::vector<std::string>{"a", "b", "c"}));
  Frame();
  EXPECT_EQ(batch->children[1]->sortZ, -2.0f);
  EXPECT_EQ(Order(batch), (std::vector<std::string>{"a", "b", "c"}));  // moved keys, no re-sort yet

  MapEnvBuildRenderer* d = MakePiece("d", atlas, {0, 0, 0});  // key 0 now, like c
  EXPECT_EQ(Order(batch), (std::vector<std::string>{"a", "c", "d", "b"}));

  // A moving piece changes the vertices but keeps its place until the next arrival or departure.
  d->GetTransform()->SetPosition({-10, 0, 10});
  Frame();
  EXPECT_EQ(Order(batch), (std::vector<std::string>{"a", "c", "d", "b"}));
  EXPECT_EQ(batch->mesh->Vertices()[8], Vector3(-10.5f, -0.5f, 10));
  d->GetSceneObject()->SetActive(false);
  d->GetSceneObject()->SetActive(true);
  EXPECT_EQ(Order(batch), (std::vector<std::string>{"d", "a", "c", "b"}));
}

TEST_F(EnvTest, TheMeshHoldsWorldCornersUvsColoursAndTwoTrianglesAPiece) {
  Atlas* atlas = MakeAtlas("ground");
  engine::Sprite* pic = MakeSprite(atlas->tex.Get(), {64, 32, 32, 16});
  MapEnvBuildRenderer* a = MakePiece("a", atlas, {2, 0, 4}, pic);
  a->GetTransform()->SetLocalScale({2, 2, 2});
  MakePiece("b", atlas, {0, 0, 0}, pic);
  Frame();
  MEBInnerRenderer* batch = MEBManager::Find(atlas->GetInstanceID());
  ASSERT_NE(batch, nullptr);
  const engine::Mesh& mesh = *batch->mesh;
  EXPECT_EQ(mesh.Triangles(0), (std::vector<std::uint32_t>{1, 0, 2, 3, 1, 2, 5, 4, 6, 7, 5, 6}));
  ASSERT_EQ(mesh.VertexCount(), 8u);
  EXPECT_EQ(mesh.Vertices()[0], Vector3(1, -1, 4));  // a: bottom-left, scaled by 2 about (2, 0, 4)
  EXPECT_EQ(mesh.Vertices()[3], Vector3(3, 1, 4));   // a: top-right
  EXPECT_EQ(mesh.Vertices()[4], Vector3(-0.5f, -0.5f, 0));
  EXPECT_EQ(mesh.UV()[5], Vector2(0.375f, 0.25f));
  EXPECT_EQ(mesh.Colors()[7], Color(85.0f / 255, 85.0f / 255, 85.0f / 255, 1));
  EXPECT_EQ(a->dftUv, a->uv);
  EXPECT_TRUE(mesh.BoundsFixed());
  EXPECT_EQ(mesh.GetBounds().size(), Vector3(1280, 100, 1280));
  EXPECT_TRUE(mesh.IsDynamic());
  // The batch object sits at the root, untransformed, under its atlas's key.
  EXPECT_EQ(batch->GetSceneObject()->GetName(), "Dynamic_MEBInnerRenderer_" + std::to_string(atlas->GetInstanceID()));
  EXPECT_EQ(batch->GetTransform()->GetParent(), nullptr);
}

TEST_F(EnvTest, TheBatchRebuildsOnlyInFramesInWhichSomethingChanged) {
  Atlas* atlas = MakeAtlas("ground");
  MapEnvBuildRenderer* a = MakePiece("a", atlas, {0, 0, 0});
  MakePiece("b", atlas, {1, 0, 0});
  Frame();
  const engine::Mesh& mesh = *MEBManager::Find(atlas->GetInstanceID())->mesh;
  const std::uint64_t built = mesh.Version();
  Frame(3);
  EXPECT_EQ(mesh.Version(), built);  // nothing moved: no rebuild

  struct Change {
    const char* what;
    void (*apply)(MapEnvBuildRenderer&);
  };
  const Change changes[] = {
      {"move", [](MapEnvBuildRenderer& p) { p.GetTransform()->SetPosition({0, 1, 0}); }},
      {"colour", [](MapEnvBuildRenderer& p) { p.SetColor(Color(1, 0, 0, 1)); }},
  };
  for (const Change& c : changes) {
    const std::uint64_t before = mesh.Version();
    c.apply(*a);
    Frame();
    EXPECT_GT(mesh.Version(), before) << c.what;
    const std::uint64_t after = mesh.Version();
    Frame();
    EXPECT_EQ(mesh.Version(), after) << c.what;
  }
  EXPECT_EQ(mesh.Colors()[0], Color(1, 0, 0, 1));
  EXPECT_EQ(mesh.Colors()[4], Color(85.0f / 255, 85.0f / 255, 85.0f / 255, 1));
}

TEST_F(EnvTest, AnimatedPiecesStepRoundingHalvesToEvenAndStopAfterOnePass) {
  Atlas* atlas = MakeAtlas("water");
  std::vector<engine::Ref<engine::Sprite>> frames;
  for (int i = 0; i < 10; ++i) frames.emplace_back(MakeSprite(atlas->tex.Get(), {static_cast<float>(16 * i), 0, 16, 16}));
  const auto frameShown = [](const MapEnvBuildRenderer& p) { return static_cast<int>(p.uv[0].x * 256 / 16 + 0.5f); };

  // 0.25 s frames at 4 fps: one picture a frame; 10 pictures with playOnce.
  MapEnvBuildRenderer* once = MakePiece("once", atlas, {0, 0, 0}, nullptr, false);
  once->animationSprites = frames;
  once->fps = 4;
  once->playOnce = true;
  MapEnvBuildRenderer* loop = MakePiece("loop", atlas, {0, 0, 0}, nullptr, false);
  loop->animationSprites = frames;
  loop->fps = 4;
  once->GetSceneObject()->SetActive(true);
  loop->GetSceneObject()->SetActive(true);
  Frame(9);
  EXPECT_EQ(frameShown(*once), 9);
  EXPECT_TRUE(once->isPlaying);
  Frame();  // n = 10
  EXPECT_FALSE(once->isPlaying);
  EXPECT_EQ(frameShown(*once), 9);
  EXPECT_EQ(frameShown(*loop), 0);

  // 2 fps: 0.5 frames shows frame 0, 1.5 frames frame 2.
  MapEnvBuildRenderer* half = MakePiece("half", atlas, {0, 0, 0}, nullptr, false);
  half->animationSprites = frames;
  half->fps = 2;
  half->GetSceneObject()->SetActive(true);
  Frame();
  EXPECT_EQ(frameShown(*half), 0);
  Frame(2);
  EXPECT_EQ(frameShown(*half), 2);

  // Enabling again restarts the pass.
  once->GetSceneObject()->SetActive(false);
  once->GetSceneObject()->SetActive(true);
  EXPECT_TRUE(once->isPlaying);
  Frame();
  EXPECT_EQ(frameShown(*once), 1);
}

TEST_F(EnvTest, MaterialsFollowTheAtlas) {
  using Vantor::View::TEffectUtils;
  // The atlas's own material, shared by its batch, splits alpha.
  Atlas* own = MakeAtlas("own");
  own->Mat = MakeMaterial("env");
  own->tmpOrder = 5;
  MakePiece("p", own, {0, 0, 0});
  MEBInnerRenderer* ownBatch = MEBManager::Find(own->GetInstanceID());
  ASSERT_NE(ownBatch, nullptr);
  EXPECT_EQ(ownBatch->mr->GetSharedMaterial(), own->Mat.Get());
  EXPECT_TRUE(own->Mat->IsKeywordEnabled("_ALPHASPLIT"));
  EXPECT_EQ(own->Mat->GetTexture("_AlphaTex"), own->alphaTex.Get());
  EXPECT_EQ(ownBatch->mr->PropertyBlock().GetTexture("_MainTex"), own->tex.Get());
  EXPECT_EQ(ownBatch->mr->sortingOrder, 15);

  // No material: the shared UI material of the alpha texture, lit by the light map colour.
  Atlas* shared = MakeAtlas("shared");
  MapEnvBuildRenderer* s = MakePiece("s", shared, {0, 0, 0});
  MEBInnerRenderer* sharedBatch = MEBManager::Find(shared->GetInstanceID());
  ASSERT_TRUE(sharedBatch && sharedBatch->matData);
  EXPECT_EQ(sharedBatch->mr->GetSharedMaterial(), sharedBatch->matData->mat.Get());
  EXPECT_TRUE(sharedBatch->matData->mat->IsKeywordEnabled("_LIGHTMAP_COLOR"));
  EXPECT_EQ(sharedBatch->mr->PropertyBlock().GetTexture("_MainTex"), shared->tex.Get());
  EXPECT_EQ(TEffectUtils::ManagedMaterialCount(), 1);

  // No alpha texture either: a copy of the default material; the default itself is left alone.
  Atlas* plain = MakeAtlas("plain", false);
  MakePiece("q", plain, {0, 0, 0});
  engine::Material* copy = MEBManager::Find(plain->GetInstanceID())->mr->GetSharedMaterial();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, TEffectUtils::DefaultGraphicMaterial());
  EXPECT_TRUE(copy->IsKeywordEnabled("_LIGHTMAP_COLOR"));
  EXPECT_FALSE(TEffectUtils::DefaultGraphicMaterial()->IsKeywordEnabled("_LIGHTMAP_COLOR"));

  // The last piece leaving destroys the batch, which gives the shared material back.
  s->GetSceneObject()->SetActive(false);
  Frame();
  EXPECT_EQ(MEBManager::Find(shared->GetInstanceID()), nullptr);
  EXPECT_EQ(TEffectUtils::ManagedMaterialCount(), 0);
}

TEST_F(EnvTest, BatchesTakeTheAtlasLayerAndMoveOnlyFromDefault) {
  Atlas* water = MakeAtlas("water");
  water->LayerName = "Water";
  Atlas* ground = MakeAtlas("ground");
  Atlas* bad = MakeAtlas("bad");
  bad->LayerName = "Nowhere";
  MakePiece("w", water, {0, 0, 0});
  MakePiece("g", ground, {0, 0, 0});
  MakePiece("b", bad, {0, 0, 0});
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "_MEBInnerRenderer: atlas bad names no known layer \"Nowhere\""), 1);
  const auto layerOf = [&](Atlas* a) { return World().LayerToName(MEBManager::Find(a->GetInstanceID())->GetSceneObject()->GetLayer()); };
  EXPECT_EQ(layerOf(water), "Water");
  MEBManager::SetRendererLayers("Default");
  EXPECT_EQ(layerOf(ground), "Default");
  MEBManager::SetRendererLayers("UI");
  EXPECT_EQ(layerOf(ground), "UI");
  EXPECT_EQ(layerOf(bad), "UI");
  EXPECT_EQ(layerOf(water), "Water");
}

TEST_F(EnvTest, TheManagerKeepsOneLiveBatchPerAtlas) {
  Atlas* atlas = MakeAtlas("ground");
  const int key = atlas->GetInstanceID();
  MapEnvBuildRenderer* lone = MakePiece("lone", nullptr, {0, 0, 0});

  // A piece without an atlas is in no batch; asking it to update warns.
  MEBManager::UpdateSprite(lone);
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning, "atlas missing lone"), 1);

  // An update request for a piece not registered still makes the batch; it stays empty until cleared.
  MapEnvBuildRenderer* off = MakePiece("off", atlas, {0, 0, 0}, nullptr, false);
  MEBManager::UpdateSprite(off);
  MEBInnerRenderer* empty = MEBManager::Find(key);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(MEBManager::CreateOne(atlas), empty);
  MEBManager::ClearRender(key);
  Frame();
  EXPECT_EQ(MEBManager::Find(key), nullptr);

  // A batch destroyed from outside is replaced at the next CreateOne; ClearRender spares a batch
  // with pieces.
  MapEnvBuildRenderer* on = MakePiece("on", atlas, {0, 0, 0});
  World().Destroy(MEBManager::Find(key)->GetSceneObject());
  Frame();
  MEBInnerRenderer* fresh = MEBManager::CreateOne(atlas);
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->children.empty());
  MEBManager::AddSprite(on);
  MEBManager::ClearRender(key);
  Frame();
  EXPECT_EQ(MEBManager::Find(key), fresh);
  EXPECT_EQ(MEBManager::CreateOne(nullptr), nullptr);
}

TEST_F(EnvTest, APieceThatDiedWithoutLeavingIsDroppedAtTheNextRebuild) {
  Atlas* atlas = MakeAtlas("ground");
  Atlas* other = MakeAtlas("other");
  MapEnvBuildRenderer* a = MakePiece("a", atlas, {0, 0, 0});
  MapEnvBuildRenderer* b = MakePiece("b", atlas, {1, 0, 0});
  Frame();
  MEBInnerRenderer* batch = MEBManager::Find(atlas->GetInstanceID());
  // b's atlas changed while it was registered: its leaving looks in the other atlas's batch.
  b->atlas = other;
  World().Destroy(b->GetSceneObject());
  Frame();
  EXPECT_EQ(batch->children.size(), 2u);
  a->GetTransform()->SetPosition({0, 0, 1});
  Frame();
  EXPECT_EQ(Order(batch), (std::vector<std::string>{"a"}));
  EXPECT_EQ(batch->mesh->VertexCount(), 4u);
  EXPECT_EQ(batch->mesh->Triangles(0), (std::vector<std::uint32_t>{1, 0, 2, 3, 1, 2}));
}

}  // namespace
}  // namespace env_test
