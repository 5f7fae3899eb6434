// NAME.atlas/ source folders packed by vantor-pack's code: the frames laid out on one sheet, the alpha
// sheet, the engine atlas and sprites with the pivots and borders of atlas.json, and a template whose
// Atlas finds each picture by name, loaded back from the packed bundle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bundle_packer.h"
#include "engine/content/bundle.h"
#include "engine/content/object_template.h"
#include "engine/render/png_writer.h"
#include "engine/render/sprite_atlas.h"
#include "test_support/temp_folder.h"
#include "view/render/atlas.h"
#include "view/view_exports.h"
#include "view_render_test_support.h"

namespace view_render_test {
namespace {

namespace fs = std::filesystem;
using engine::AssetType;
using engine::Color32;

// Pack reads whatever is on disk under dir_, so a test writes its frames first and packs after.
// Sources live in src/env, and each pack goes to a folder of its own beside src.
class AtlasPackTest : public ViewRenderTest {
 protected:
  // Runs before each test body, so the view's exports are registered before a bundle is packed or
  // a template with an Atlas is loaded.
  void SetUp() override { Vantor::View::RegisterViewExports(); }

  // A frame of one colour, written as a PNG into the atlas folder.
  void WriteFrame(const fs::path& file, int width, int height, Color32 colour) {
    std::vector<std::uint8_t> rgba;
    // Four bytes a pixel, so a 20 x 40 frame takes 3200. With one colour throughout, row order
    // does not matter here.
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    std::string error;
    // Frames may lie in subfolders such as small/, which must exist before the PNG is written.
    // Folders already there are left alone.
    fs::create_directories(file.parent_path());
    // ASSERT macros need a function returning void. A failure here ends this helper, not the test
    // that called it.
    ASSERT_TRUE(engine::SavePng(file, width, height, rgba, error)) << error;
  }

  fs::path Source() { return dir_.Path() / "src" / "env"; }
  // The folder name without its extension, "trees", is the name the tests load the assets by and
  // the name of the sheet.
  fs::path AtlasFolder() { return Source() / "trees.atlas"; }

  // The three frames differ in size and colour, one sits in a subfolder and one is half
  // transparent, so a mixed-up rectangle, name or alpha shows in the pixel checks.
  void WriteAtlas() {
    WriteFrame(AtlasFolder() / "pine.png", 20, 40, Color32(0, 128, 0, 255));
    WriteFrame(AtlasFolder() / "small" / "bush.png", 10, 10, Color32(0, 200, 0, 128));
    WriteFrame(AtlasFolder() / "rock.png", 30, 12, Color32(90, 90, 90, 255));
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // pack reads it. Only pine gets frame settings; bush and rock show the defaults.
    std::ofstream(AtlasFolder() / "atlas.json") << R"({
      "padding": 1, "pixelsPerUnit": 50, "tmpOrder": 5, "LayerName": "Water",
      "frames": {"pine": {"pivot": [0.5, 0], "border": [1, 2, 3, 4]}}})";
  }

  // Returns the path of the bundle file. An exception from the packer passes straight through,
  // which the bad folder test relies on.
  fs::path Pack(const std::string& out = "bundles") {
    return vantor_pack::PackBundle(Source(), dir_.Path() / out, {}).file;
  }

  vantor_test::TempFolder dir_{"vantor-atlas-pack-"};
};

TEST_F(AtlasPackTest, TheTemplatesAtlasFindsEveryFrameOnTheSheetWithItsSettings) {
  WriteAtlas();
  engine::Bundle* bundle = engine::Bundle::OpenFile(Pack());
  ASSERT_NE(bundle, nullptr);
  auto* tmpl = static_cast<engine::ObjectTemplate*>(bundle->LoadAsset("trees", AssetType::ObjectTemplate));
  ASSERT_NE(tmpl, nullptr) << bundle->LastError();
  SceneObject* object = tmpl->Instantiate();
  Atlas* atlas = object->GetComponent<Atlas>();
  ASSERT_NE(atlas, nullptr);
  // The names come sorted, not in the order written, and bush is listed without its subfolder.
  EXPECT_EQ(atlas->names, (std::vector<std::string>{"bush", "pine", "rock"}));
  EXPECT_EQ(atlas->tmpOrder, 5);
  EXPECT_EQ(atlas->LayerName, "Water");
  EXPECT_FALSE(atlas->Mat);
  ASSERT_TRUE(atlas->tex && atlas->alphaTex);
  EXPECT_EQ(atlas->tex->GetName(), "trees");
  EXPECT_EQ(atlas->alphaTex->GetName(), "trees_alpha");
  EXPECT_EQ(atlas->tex->Width(), 64);  // widest 31, area about 1300: 64 x 64
  // Pine with its padding is 41 high, so a sheet of 32 rows could not hold it.
  EXPECT_EQ(atlas->tex->Height(), 64);

  struct Case {
    const char* name;
    Color32 colour;
    engine::Vector2 pivot;
  };
  // Only pine's pivot comes from atlas.json; the other two fall back to the centre.
  const Case cases[] = {{"pine", Color32(0, 128, 0, 255), {0.5f, 0}},
                        {"bush", Color32(0, 200, 0, 128), {0.5f, 0.5f}},
                        {"rock", Color32(90, 90, 90, 255), {0.5f, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Sprite* sprite = atlas->GetSpriteByName(c.name);
    ASSERT_NE(sprite, nullptr);
    // Compares pointers: the sprite must use the very texture the atlas holds, not an equal copy.
    EXPECT_EQ(sprite->GetTexture(), atlas->tex.Get());
    EXPECT_EQ(sprite->Pivot(), c.pivot);
    EXPECT_EQ(sprite->PixelsPerUnit(), 50.0f);
    // The upper bounds below are exclusive: pine's rectangle (0, 24, 20, 40) covers x 0 to 19 and
    // y 24 to 63.
    const engine::Rect r = sprite->GetRect();
    // Every pixel of the frame's rectangle holds the frame; the alpha sheet holds its alpha.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        // ASSERT stops at the first wrong pixel instead of reporting hundreds for one misplaced
        // frame.
        ASSERT_EQ(atlas->tex->GetPixel(x, y), c.colour) << x << ", " << y;
        // The alpha sheet stores alpha as an opaque grey: bush with alpha 128 reads (128, 128,
        // 128, 255).
        ASSERT_EQ(atlas->alphaTex->GetPixel(x, y), Color32(c.colour.a, c.colour.a, c.colour.a, 255)) << x << ", " << y;
      }
  }
  EXPECT_EQ(atlas->GetSpriteByName("pine")->Border(), engine::Vector4(1, 2, 3, 4));
  // The tallest frame sits at the top left of the sheet (rows top first), the padding beside it empty.
  EXPECT_EQ(atlas->GetSpriteByName("pine")->GetRect(), engine::Rect(0, 24, 20, 40));
  // Column 20 is the first one right of pine's 0 to 19, and row 63 is the top row.
  EXPECT_EQ(atlas->tex->GetPixel(20, 63), Color32(0, 0, 0, 0));

  // The engine's own atlas lists the same frames.
  auto* engineAtlas = static_cast<engine::SpriteAtlas*>(bundle->LoadAsset("trees", AssetType::Atlas));
  ASSERT_NE(engineAtlas, nullptr) << bundle->LastError();
  ASSERT_EQ(engineAtlas->SpriteCount(), 3u);
  EXPECT_EQ(engineAtlas->GetSprite("pine")->GetRect(), atlas->GetSpriteByName("pine")->GetRect());
  EXPECT_EQ(engineAtlas->GetSprite("pine")->Border(), engine::Vector4(1, 2, 3, 4));
}

TEST_F(AtlasPackTest, PackingTheSameFramesTwiceGivesTheSameBytes) {
  WriteAtlas();
  const auto read = [](const fs::path& file) {
    // Binary mode keeps the bytes as stored, with no newline translation on Windows.
    std::ifstream in(file, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // Two output folders keep the second pack from overwriting the first, so the order in which the
  // arguments are evaluated does not matter.
  EXPECT_EQ(read(Pack("one")), read(Pack("two")));
}

TEST_F(AtlasPackTest, BadAtlasFoldersStopThePackerNamingTheFile) {
  struct Case {
    const char* what;
    const char* description;  // atlas.json; nullptr: none
    const char* extraFile;    // a further file in the folder; nullptr: none
    const char* message;
  };
  // Each message is only the part to be found in the exception text. The last case collides
  // because frames are named by file name alone, so more/pine.png is also "pine".
  const Case cases[] = {
      {"a frame setting without its PNG", R"({"frames": {"oak": {}}})", nullptr, "atlas.json: frame \"oak\" has no PNG"},
      {"a pivot of three numbers", R"({"frames": {"pine": {"pivot": [1, 2, 3]}}})", nullptr,
       "frame \"pine\" pivot must be a list of 2 numbers"},
      {"a negative padding", R"({"padding": -1})", nullptr, "\"padding\" must be a whole number from 0 to 64"},
      {"a file that is no frame", nullptr, "notes.txt", "an atlas folder holds PNG frames and atlas.json only"},
      {"two frames of one name", nullptr, "more/pine.png", "a second frame named \"pine\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's files; a leftover notes.txt would stop the next pack with the
    // wrong message. On the first round there is nothing to remove, which is no error.
    fs::remove_all(Source());
    // Every case has one good frame, so the packer is stopped by the case's own mistake and not by
    // an empty folder.
    WriteFrame(AtlasFolder() / "pine.png", 4, 4, Color32(1, 2, 3, 255));
    if (c.description) std::ofstream(AtlasFolder() / "atlas.json") << c.description;
    if (c.extraFile) {
      const fs::path extra = AtlasFolder() / c.extraFile;
      // A PNG goes through WriteFrame, which also creates its subfolder "more"; the text file
      // lands in the folder that already exists.
      if (extra.extension() == ".png")
        WriteFrame(extra, 2, 2, Color32(0, 0, 0, 255));
      else
        std::ofstream(extra) << "x";
    }
    try {
      Pack();
      // Reached only when Pack returns without throwing.
      ADD_FAILURE() << "packed";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace view_render_test
