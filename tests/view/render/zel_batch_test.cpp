// The Zel batch renderer's mesh and material as a camera records them: one mesh per renderer, the
// atlases' textures by index, shadow children one sorting order below, colour grading; and a picture
// of a recorded frame of walking soldiers with shadows.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/render_record.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_snapshot.h"
#include "engine/content/asset_store.h"
#include "test_support/temp_folder.h"
#include "view/render/zel_shadow_sprite.h"
#include "zel_test_support.h"

namespace zel_test {
namespace {

// Builds battle and plain renderers over small hand-made atlases and checks what one camera
// records for them after a world frame. The fixture makes four textured atlases and a camera; a
// test adds sprites to a renderer, plays them, steps the world and then reads the draw items,
// which hold the textures, indices and colours of that frame. Sprites and their shadows live in
// two renderers with a material each, so they come out as two items. Because recording happens in
// the frame, sprites must be added and started before it.
engine::Texture2D* MakeTexture(const std::string& name) {
  engine::TextureData data;
  data.width = data.height = 1;
  data.rgba = {255, 255, 255, 255};
  return engine::AssetStore::Instance().Adopt(std::make_unique<engine::Texture2D>(name, std::move(data)));
}

class ZelBatchTest : public ZelWorldTest {
 protected:
  // The camera stands at z = -10, since the sprites are placed on the plane z = 0.
  ZelBatchTest() {
    engine::SceneObject* eye = world_->CreateObject("Eye");
    eye->GetTransform()->SetPosition({0, 0, -10});
    camera_ = eye->AddComponent<engine::Camera>();
    camera_->orthographic = true;
    camera_->orthographicSize = 5;
  }

  // Eight frames over four directions give blocks of two frames. The textures get names and
  // objects of their own per atlas, so a pointer comparison shows which atlas a shader slot was
  // filled from.
  std::shared_ptr<ZelAtlas> Textured(const std::string& name) {
    auto a = MakeAtlas(8, {Anim("walk", 0, 8, {0, 2, 4, 6})}, name);
    a->tex = MakeTexture(name + "_tex");
    a->alphaTex = MakeTexture(name + "_alpha");
    return a;
  }

  // A battle renderer: two atlases, two shadow atlases, a shadow child.
  ZelRenderer* Battle(const std::string& shader = "") {
    auto* r = world_->CreateObject("battle")->AddComponent<ZelRenderer>();
    // The position in this list is the index passed to AddChild, and shadowAtlas runs parallel to
    // it: index 1 means defence_ for the sprite and defenceShadow_ for its shadow. The fields are
    // filled before Init, which creates the shadow child and the materials the tests look at.
    r->atlas = {attack_, defence_};
    r->shadowAtlas = {attackShadow_, defenceShadow_};
    r->renderCamera = camera_;
    r->sortOrder = 10;
    r->shaderName = shader;
    r->Init(false);
    return r;
  }

  const engine::RenderCameraDraw& Recorded() {
    const auto& record = engine::RenderRecordOf(*world_);
    // ASSERT macros need a function returning void, so this is an EXPECT; with no camera recorded,
    // at(0) below then throws and ends the test.
    EXPECT_EQ(record.cameras.size(), 1u);
    return record.cameras.at(0);
  }

  // Returns null when the item has no texture under that name, so a missing slot fails the
  // comparison with a real texture.
  static const engine::Texture2D* TextureOf(const engine::RenderDrawItem& item, const std::string& name) {
    for (const auto& [n, t] : item.textures)
      if (n == name) return t.Get();
    return nullptr;
  }

  engine::Camera* camera_ = nullptr;
  // These initialisers run before the constructor body.
  std::shared_ptr<ZelAtlas> attack_ = Textured("attack"), defence_ = Textured("defence");
  std::shared_ptr<ZelAtlas> attackShadow_ = Textured("attack_shadow"), defenceShadow_ = Textured("defence_shadow");
};

TEST_F(ZelBatchTest, TwoAtlasesGiveOneMaterialWithTexturesByIndexAndShadowsDrawFirst) {
  ZelRenderer* r = Battle();
  auto soldier = std::make_shared<ZelAnimationSprite>(engine::Color::white);
  auto enemy = std::make_shared<ZelAnimationSprite>(engine::Color::red);
  r->AddChild(soldier, 0);
  r->AddChild(enemy, 1);
  // AddChild has already bound the atlas and made the shadow here, before anything plays or a
  // frame runs.
  EXPECT_EQ(enemy->atlas, defence_);
  EXPECT_EQ(enemy->shadow->atlas, defenceShadow_);
  soldier->Play(Path({"walk"}));
  enemy->Play(Path({"walk"}));
  world_.Frame();

  const auto& items = Recorded().items;
  // Stops the test here on a wrong count, because items[0] and items[1] are read next.
  ASSERT_EQ(items.size(), 2u);
  const engine::RenderDrawItem& shadows = items[0];  // sorting order 9, before the sprites
  const engine::RenderDrawItem& sprites = items[1];
  EXPECT_EQ(shadows.path, "battle/Shadow");
  EXPECT_EQ(shadows.sortingOrder, 9);
  EXPECT_EQ(shadows.shaderName, "Zel/ZelAtlasAS2");
  EXPECT_EQ(sprites.sortingOrder, 10);
  EXPECT_EQ(sprites.shaderName, "Zel/ZelAtlas2");
  EXPECT_EQ(sprites.keywords, (std::vector<std::string>{"_ALPHASPLIT"}));
  // Shader slots count from 1: atlas index 0 goes to _Tex1 and _AlphaTex1, index 1 to _Tex2 and
  // _AlphaTex2.
  EXPECT_EQ(TextureOf(sprites, "_Tex1"), attack_->tex.Get());
  EXPECT_EQ(TextureOf(sprites, "_AlphaTex1"), attack_->alphaTex.Get());
  EXPECT_EQ(TextureOf(sprites, "_Tex2"), defence_->tex.Get());
  EXPECT_EQ(TextureOf(sprites, "_AlphaTex2"), defence_->alphaTex.Get());
  EXPECT_EQ(TextureOf(shadows, "_Tex2"), defenceShadow_->tex.Get());
  EXPECT_TRUE(sprites.dynamicMesh);
  // One quad is 2, 0, 1 and 2, 3, 0 over its four corners; the second sprite repeats the pattern
  // with 4 added, giving 6, 4, 5 and 6, 7, 4.
  EXPECT_EQ(sprites.indices, (std::vector<std::uint32_t>{2, 0, 1, 2, 3, 0, 6, 4, 5, 6, 7, 4}));
  EXPECT_EQ(sprites.colors[4], engine::Color::red);  // the second sprite's corners follow the first's
  EXPECT_EQ(shadows.vertices.size(), 8u);
  EXPECT_EQ(r->mesh->GetBounds().size(), (engine::Vector3{1280, 100, 1280}));  // fixed, never recomputed
}

TEST_F(ZelBatchTest, AShaderNameReplacesTheGeneratedOneOnItsOwnRendererOnly) {
  ZelRenderer* r = Battle("Zel/Custom");
  EXPECT_EQ(r->mat->ShaderName(), "Zel/Custom");
  // The shadow child keeps the generated name, whose final 2 matches its two atlases.
  EXPECT_EQ(r->ShadowRenderer()->mat->ShaderName(), "Zel/ZelAtlasAS2");
  r->lutTex = MakeTexture("lut");
  // lutTex must be assigned first: this call is what carries it to the material, together with the
  // keyword.
  r->SetLutTexture();
  EXPECT_TRUE(r->mat->IsKeywordEnabled("_USELUT"));
  EXPECT_EQ(r->mat->GetTexture(engine::Shader::PropertyToID("_Lut")), r->lutTex.Get());
  r->ResetBounds(engine::Bounds(engine::Vector3::zero, {10, 10, 10}));
  EXPECT_EQ(r->mesh->GetBounds().size(), (engine::Vector3{10, 10, 10}));
}

TEST_F(ZelBatchTest, AnEmptyRendererSetsAnEmptyMeshAndDestroyingItTakesItsMesh) {
  ZelRenderer* r = MakeRenderer({attack_});
  world_.Frame();
  ASSERT_TRUE(r->mesh);
  EXPECT_EQ(r->mesh->VertexCount(), 0u);
  EXPECT_TRUE(r->mesh->Triangles().empty());
  // These references turn false once their object is destroyed, so they can be tested after the
  // renderer itself is gone. No frame runs in between: the mesh and the material have to go in the
  // same call.
  engine::Ref<engine::Mesh> mesh = r->mesh;
  engine::Ref<engine::Material> mat = r->mat;
  world_->DestroyImmediate(r->GetSceneObject());
  EXPECT_FALSE(mesh);
  EXPECT_FALSE(mat);
}

TEST_F(ZelBatchTest, BillboardSpritesTakeTheCamerasRotation) {
  camera_->GetTransform()->SetRotation(engine::Quaternion::Euler(30, 45, 0));
  auto* r = world_->CreateObject("billboards")->AddComponent<ZelRenderer>();
  r->atlas = {attack_};
  r->renderCamera = camera_;
  r->isCreateShadowRenderer = false;
  r->isSort = true;
  r->Init(false);
  auto s = std::make_shared<ZelSprite>();
  r->AddChild(s, 0);
  // The camera's transform is handed over when the sprite is added, whereas its rotation is read
  // after a frame has run.
  EXPECT_EQ(s->sortTransform.Get(), camera_->GetTransform());
  world_.Frame();
  EXPECT_EQ(s->cameraQuaternion, camera_->GetTransform()->GetRotation());
}

// A picture of a recorded frame: a row of walking soldiers of two camps with their shadows.
TEST_F(ZelBatchTest, APictureOfWalkingSoldiersWithShadows) {
  ZelRenderer* r = Battle();
  r->shadowScale = 0.8f;
  for (int i = 0; i < 6; ++i) {
    auto s = std::make_shared<ZelAnimationSprite>(i % 2 ? engine::Color{0.9f, 0.3f, 0.2f, 1} : engine::Color{0.2f, 0.5f, 0.9f, 1});
    // The parity of i picks both the tint and the atlas, so neighbours belong to different camps.
    r->AddChild(s, i % 2);
    s->_isLoop = true;
    // Six sprites 1.5 apart run from x = -3.75 to 3.75, which centres the row in front of the
    // camera.
    s->SetPosition(-3.75f + 1.5f * static_cast<float>(i), -1, 0);
    s->scale = {1.2f, 1.2f, 1};
    s->Play(Path({"walk"}));
    s->shadow->SetColor({0.45f, 0.45f, 0.45f, 1});  // grey: the picture is cleared to black
  }
  // The shadows' renderer flattened and moved aside, to tell them from the sprites in the picture.
  r->ShadowRenderer()->GetTransform()->SetLocalPosition({0.35f, -0.45f, 0});
  r->ShadowRenderer()->GetTransform()->SetLocalScale({1, 0.5f, 1});
  world_.Frame(3);
  const auto png = std::filesystem::path(VANTOR_BINARY_DIR) / "zel_soldiers.png";
  std::string error;
  ASSERT_TRUE(engine::UISnapshot::Save(*world_, png, error)) << error;
  // Only guards against an empty or stub file; the look of the picture is not compared.
  EXPECT_GT(std::filesystem::file_size(png), 100u);
}

}  // namespace
}  // namespace zel_test
