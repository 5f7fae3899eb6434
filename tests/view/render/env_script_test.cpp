// The environment batches as scripts reach them: every _MEBManager member called from Lua, and a
// picture of a batch seen through a camera.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/ui_snapshot.h"
#include "env_test_support.h"
#include "lua_runner.h"

namespace env_test {
namespace {

class EnvScriptTest : public EnvTest {
 protected:
  void SetUp() override {
    EnvTest::SetUp();
    lua_.Start();
  }
  void TearDown() override { lua_.Stop(); }

  void Run(const std::string& code) { lua_.Run(code); }

  view_render_test::LuaRunner lua_;
};

TEST_F(EnvScriptTest, ScriptsDriveTheManager) {
  Atlas* atlas = MakeAtlas("ground");
  MapEnvBuildRenderer* piece = MakePiece("piece", atlas, {0, 0, 0}, nullptr, false);
  const int key = atlas->GetInstanceID();
  lua_.Server().SetGlobalValue("atlas", atlas);
  lua_.Server().SetGlobalValue("piece", piece);
  lua_.Server().SetGlobalValue("key", key);

  Run(R"(
    batch = _MEBManager.CreateOne(atlas)
    again = _MEBManager.CreateOne(atlas)
    _MEBManager.AddSprite(piece)
    _MEBManager.UpdateSprite(piece)
  )");
  MEBInnerRenderer* batch = MEBManager::Find(key);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(lua_.Global("batch").AsObject().Get(), batch);
  EXPECT_EQ(lua_.Global("again").AsObject().Get(), batch);
  EXPECT_EQ(Order(batch), (std::vector<std::string>{"piece"}));
  EXPECT_TRUE(batch->markRebuild);

  // ClearRender spares a batch with pieces; the last piece's removal destroys it.
  Run(R"(
    _MEBManager.ClearRender(key)
    _MEBManager.SetRendererLayers("Water")
  )");
  Frame();
  ASSERT_EQ(MEBManager::Find(key), batch);
  EXPECT_EQ(World().LayerToName(batch->GetSceneObject()->GetLayer()), "Water");
  Run("_MEBManager.RemoveSprite(piece)");
  Frame();
  EXPECT_EQ(MEBManager::Find(key), nullptr);

  // Misuse: no atlas is logged, a wrong type is refused by the binding.
  Run("missing = _MEBManager.CreateOne(nil)");
  EXPECT_TRUE(lua_.Global("missing").IsNil());
  EXPECT_EQ(log_.Count(engine::LogLevel::Error, "_MEBManager.CreateOne: no atlas"), 1);
  EXPECT_NE(lua_.Error("_MEBManager.AddSprite('piece')"), "no error");
  Run("_MEBManager.SetRendererLayers('Nowhere')");
}

// Ground plates and an animated pool through a perspective camera: the PNG shows the pieces in z - x
// order with their pictures' colours (bluer to the right of the texture).
TEST_F(EnvScriptTest, APictureOfEnvironmentPiecesThroughACamera) {
  engine::Camera* camera = MakeCamera("cam", {0, 6, -8});
  camera->GetTransform()->SetRotation(engine::Quaternion::Euler(35, 0, 0));
  Atlas* atlas = MakeAtlas("ground");
  atlas->alphaTex = nullptr;
  for (int i = 0; i < 4; ++i) {
    engine::Sprite* pic = MakeSprite(atlas->tex.Get(), {static_cast<float>(64 * i), 0, 64, 64});
    MapEnvBuildRenderer* plate = MakePiece("plate" + std::to_string(i), atlas,
                                           {-3.0f + 2.0f * static_cast<float>(i), 0, static_cast<float>(i % 2)}, pic);
    plate->GetTransform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));  // lying on the ground
    plate->GetTransform()->SetLocalScale({1.8f, 1.8f, 1});
    plate->SetColor(Color(1, 1, 1, 1));
  }
  MapEnvBuildRenderer* pool = MakePiece("pool", atlas, {0, 1.2f, 2}, nullptr, false);
  for (int i = 0; i < 4; ++i) pool->animationSprites.emplace_back(MakeSprite(atlas->tex.Get(), {static_cast<float>(64 * i), 64, 64, 64}));
  pool->fps = 4;
  pool->in_color = Color(1, 0.9f, 0.6f, 0.8f);
  pool->GetSceneObject()->SetActive(true);
  Frame(3);
  const auto png = std::filesystem::path(VANTOR_BINARY_DIR) / "env_pieces.png";
  std::string error;
  ASSERT_TRUE(engine::UISnapshot::Save(World(), png, error)) << error;
  EXPECT_GT(std::filesystem::file_size(png), 100u);
}

}  // namespace
}  // namespace env_test
