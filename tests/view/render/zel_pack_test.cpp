// Zel atlases packed by vantor-pack from PNG frames and loaded back from the bundle.

#include <gtest/gtest.h>

#include <stdexcept>

#include "bundle_packer.h"
#include "engine/content/bundle.h"
#include "engine/content/data_asset.h"
#include "engine/math/color32.h"
#include "test_support/temp_folder.h"
#include "zel_atlas_fixture.h"
#include "zel_test_support.h"

namespace zel_test {
namespace {

// Writes frames as PNG files, packs them into a bundle and checks the atlas that comes back, from
// frame order and corners to a sprite playing it. Pack turns the source folder into a bundle file
// and Load opens that file and takes the atlas out, so the source has to be written before Pack is
// called. The last test feeds the packer folder layouts it must refuse.
class ZelPackTest : public ZelWorldTest {
 protected:
  std::filesystem::path Pack(const std::string& out = "out") {
    std::filesystem::create_directories(folder_ / out);
    return vantor_pack::PackBundle(source_, folder_ / out, {}).file;
  }
  std::shared_ptr<ZelAtlas> Load(const std::filesystem::path& file) {
    engine::Bundle* bundle = engine::Bundle::OpenFile(file);
    auto* asset = bundle->LoadAsset<engine::DataAsset>("soldier", engine::AssetType::DataAsset);
    // Null when the bundle holds no such asset; callers assert on it before using the atlas.
    return asset ? asset->As<ZelAtlas>() : nullptr;
  }

  // Must stay above source_, whose initialiser builds its path from this folder.
  vantor_test::TempFolder folder_;
  std::filesystem::path source_ = folder_ / "units";
};

TEST_F(ZelPackTest, FramesInNaturalOrderWithBlocksCornersAndSheets) {
  WriteSoldierAtlas(source_);
  auto atlas = Load(Pack());
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->name, "soldier");
  std::vector<std::string> names;
  for (const auto& d : atlas->datas) names.push_back(d->name);
  EXPECT_EQ(names, (std::vector<std::string>{"idle/all/1", "idle/all/2", "walk/0/1", "walk/0/2", "walk/0/10", "walk/2/1",
                                             "walk/2/2", "walk/2/10"}));
  ASSERT_EQ(atlas->anims.size(), 2u);
  EXPECT_EQ(atlas->anims[0]->name, "idle");
  EXPECT_EQ(atlas->anims[0]->length, 2);
  // Frames under "all" belong to no direction, so there are no blocks to list.
  EXPECT_TRUE(atlas->anims[0]->dirs.empty());
  EXPECT_EQ(atlas->anims[1]->name, "walk");
  EXPECT_EQ(atlas->anims[1]->start, 2);
  // Two directions of three frames each, starting at 2 behind the two idle frames.
  EXPECT_EQ(atlas->anims[1]->length, 6);
  EXPECT_EQ(atlas->anims[1]->dirs, (std::vector<int>{0, 2}));

  // 10 x 20 pixels at 10 per unit, pivot at the bottom middle.
  const auto& corners = atlas->datas[0]->vertices;
  EXPECT_EQ(corners, (std::vector<engine::Vector3>{{-0.5f, 2, 0}, {0.5f, 2, 0}, {0.5f, 0, 0}, {-0.5f, 0, 0}}));

  // Each frame's texture coordinates cover its own pixels on the sheet, alpha kept apart.
  ASSERT_TRUE(atlas->tex && atlas->alphaTex);
  const engine::Texture2D& tex = *atlas->tex;
  for (std::size_t i = 0; i < atlas->datas.size(); ++i) {
    const auto& uv = atlas->datas[i]->uvs;
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the frame, well
    // away from its neighbours on the sheet.
    const engine::Vector2 mid = (uv[0] + uv[2]) * 0.5f;
    const int x = static_cast<int>(mid.x * tex.Width()), y = static_cast<int>(mid.y * tex.Height());
    // The frames were written with red counting up in the expected order, so red must equal the
    // index: walk/2/1, for example, is frame 5.
    EXPECT_EQ(tex.GetPixel(x, y).r, i) << names[i];
    // The frames' alpha of 128 has moved to the red channel of the alpha texture, and the sheet
    // itself is opaque.
    EXPECT_EQ(tex.GetPixel(x, y).a, 255);
    EXPECT_EQ(atlas->alphaTex->GetPixel(x, y).r, 128);
  }
}

TEST_F(ZelPackTest, PackingTwiceGivesTheSameBytes) {
  WriteSoldierAtlas(source_);
  EXPECT_EQ(vantor_test::ReadFile(Pack("a")), vantor_test::ReadFile(Pack("b")));
}

TEST_F(ZelPackTest, ALoadedAtlasPlaysItsDirectionBlocks) {
  WriteSoldierAtlas(source_);
  auto atlas = Load(Pack());
  ASSERT_NE(atlas, nullptr);
  // Builds the tree in which Play finds "walk".
  atlas->Init();
  ZelRenderer* renderer = MakeRenderer({atlas});
  auto s = std::make_shared<ZelAnimationSprite>(engine::Color::white);
  renderer->AddChild(s, 0);
  s->Play(Path({"walk"}));
  s->SetDir({0, 1});  // direction 2: the second block
  // walk starts at 2 and its 6 frames split into 2 blocks of 3, so the second block starts at 2 +
  // 3 = 5.
  EXPECT_EQ(s->animationStartIndex, 5);
  EXPECT_EQ(s->_length, 3);
  world_.Frame();  // 0.05 s at 30 fps: frame 1.5
  // 1.5 frames into the block counts as 1 whole frame: 5 + 1 = 6.
  EXPECT_EQ(s->spriteName, 6);
}

TEST_F(ZelPackTest, BadFolderShapesStopThePacker) {
  const struct {
    const char* frame;
    const char* fault;
  } cases[] = {
      {"walk/9/1.png", "must be 0-7 or all"},
      {"walk/1.png", "ACTION/.../DIR/"},
      {"walk/2/1.png", "same number of frames"},   // direction 0 has two frames, 2 has one
      {"walk/all/1.png", "cannot be mixed"},
  };
  for (const auto& c : cases) {
    // Clears the previous case's frames, so that just one fault is present at a time.
    std::filesystem::remove_all(source_);
    const auto atlas = source_ / "soldier.zelatlas";
    WriteFrame(atlas / "walk/0/1.png", 4, 4, 0);
    WriteFrame(atlas / "walk/0/2.png", 4, 4, 0);
    WriteFrame(atlas / c.frame, 4, 4, 0);
    try {
      Pack();
      // Packing without an exception is recorded as a failure, and the remaining cases still run.
      ADD_FAILURE() << c.frame << " packed";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace zel_test
