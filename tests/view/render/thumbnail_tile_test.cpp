// Thumbnail tiles: picture lookups across the two atlas lists, the manager's registration and
// textures, a tile sized, placed and textured from its picture, generated tiles, every exported member
// from Lua, and a picture of tiles through a camera.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_snapshot.h"
#include "lua_runner.h"
#include "thumbnail_quad.h"
#include "view/render/thumbnail_tile_atlas.h"
#include "view/render/thumbnail_tile_data.h"
#include "view/render/thumbnail_tile_manager.h"
#include "view/render/thumbnail_tile_renderer.h"
#include "view/view_exports.h"
#include "view_render_test_support.h"

namespace thumbnail_test {
namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using Vantor::View::ThumbnailTileAtlas;
using Vantor::View::ThumbnailTileManager;
using Vantor::View::ThumbnailTileRenderer;
using Vantor::View::ThumbnailTileSprite;

// Checks thumbnail tiles from the picture lookup up to a rendered image. A tile asks the
// registered manager for the picture of its name, the manager searches the tile or mask atlas, and
// the index of the list that holds the picture also picks the texture. The tile then turns the
// picture's rectangle into its size, offset, scale and position, and writes texture, channel and
// rectangle to its renderer's property block. The manager sits in one shared slot, so a test makes
// it before the tiles that need it.
std::shared_ptr<ThumbnailTileSprite> Picture(std::string name, Rect uv, int channel = 0, Rect origin = {}) {
  auto p = std::make_shared<ThumbnailTileSprite>();
  p->Name = std::move(name);
  p->UV = uv;
  p->Channel = channel;
  p->OriginUV = origin;
  return p;
}

class ThumbnailTest : public view_render_test::ViewRenderTest {
 protected:
  void SetUp() override { Vantor::View::RegisterViewExports(); }

  // A 1024 x 1024 stand-in atlas texture: red rising with x, green with y (so a PNG shows which part of
  // it a tile drew), blue and alpha full.
  engine::Texture2D* MakeTexture(const std::string& name, int size = 16) {
    // Pixels are appended row by row as four bytes each, so the x loop has to be the inner one. At
    // the default size the last column gets red 15 * 255 / 16 = 239.
    engine::TextureData data{size, size, {}};
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        data.rgba.insert(data.rgba.end(), {static_cast<std::uint8_t>(x * 255 / size), static_cast<std::uint8_t>(y * 255 / size), 160, 255});
    return engine::AssetStore::Instance().Adopt(std::make_unique<engine::Texture2D>(name, std::move(data)));
  }

  ThumbnailTileAtlas* MakeAtlas(const std::string& name, std::vector<std::shared_ptr<ThumbnailTileSprite>> first,
                                std::vector<std::shared_ptr<ThumbnailTileSprite>> second) {
    // The world owns the component; the returned pointer is good only while its object lives.
    auto* atlas = World().CreateObject(name)->AddComponent<ThumbnailTileAtlas>();
    atlas->Sprites = std::move(first);
    atlas->Sprites2 = std::move(second);
    return atlas;
  }

  // A manager with both atlases, four textures and the quad; its object made inactive first so the
  // fields are in place before it wakes, as content sets them.
  ThumbnailTileManager* MakeManager(const std::string& name = "thumbnails") {
    engine::SceneObject* object = World().CreateObject(name);
    object->SetActive(false);
    auto* manager = object->AddComponent<ThumbnailTileManager>();
    // The names are spread so that each lookup path has its own case: "both" is in the two tile
    // lists with different rectangles, "a" is in the first tile list and the second mask list, "b"
    // only in the second tile list and "m" only among the masks.
    manager->TileAtlas = MakeAtlas("tiles", {Picture("both", {0, 0, 8, 8}), Picture("a", {100, 200, 64, 32}, 1, {300, 400, 0, 0})},
                                   {Picture("both", {8, 8, 8, 8}), Picture("b", {0, 512, 128, 256}, 2)});
    manager->TileMaskAtlas = MakeAtlas("masks", {Picture("m", {0, 0, 16, 16}, 3)}, {Picture("a", {512, 0, 32, 32})});
    manager->TileAtlasTex = MakeTexture("tex");
    manager->TileAtlasTex2 = MakeTexture("tex2");
    manager->TileAtlasMaskTex = MakeTexture("mask");
    manager->TileAtlasMaskTex2 = MakeTexture("mask2");
    manager->SharedMesh = vantor_sample::MakeThumbnailQuad();
    // Waking puts the manager in the shared slot if that is empty; a manager already there stays.
    object->SetActive(true);
    return manager;
  }

  // A tile with its filter and renderer in place, showing `name`.
  ThumbnailTileRenderer* MakeTile(const std::string& name, bool mask = false) {
    // Kept inactive until name, mask flag and material are set, because waking already applies the
    // picture. A manager that knows the name must therefore exist first if the tile is to have a
    // size straight away.
    engine::SceneObject* object = World().CreateObject("tile " + name);
    object->SetActive(false);
    auto* tile = object->AddComponent<ThumbnailTileRenderer>();
    tile->TileName = name;
    tile->IsMask = mask;
    tile->TileMat = MakeMaterial("tile material");
    tile->ReBuild();
    object->SetActive(true);
    return tile;
  }
};

// The null entries stand at the start of the first list and at the end of the second, so a name
// that is found nowhere has to get past both of them.
TEST_F(ThumbnailTest, PicturesComeFromTheFirstListThenTheSecond) {
  ThumbnailTileAtlas* atlas = MakeAtlas("atlas", {nullptr, Picture("both", {1, 0, 0, 0}), Picture("first", {2, 0, 0, 0})},
                                        {Picture("both", {3, 0, 0, 0}), Picture("second", {4, 0, 0, 0}), nullptr});
  struct Case {
    const char* name;
    // 0 for the first list, 1 for the second, -1 for neither.
    int index;
    float uvX;  // of the picture found; -1: none
  };
  const Case cases[] = {
      {"both", 0, 1},     // a name in both lists: the first list wins
      {"first", 0, 2},
      {"second", 1, 4},   // only in the second list
      {"Second", -1, -1}, // names are case-sensitive
      {"", -1, -1},
      {"missing", -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(atlas->GetAtlasIndex(c.name), c.index) << c.name;
    const auto picture = atlas->GetSprite(c.name);
    // The x of each rectangle (1 to 4) identifies the picture, so "both" giving 1 and not 3 shows
    // which list it came from.
    EXPECT_EQ(picture ? picture->UV.x : -1, c.uvX) << c.name;
  }
}

// Tile and mask lookups stay apart: "a" is in both atlases, but asked for as a mask it comes from
// the second mask list and so gives the second mask texture. Picture and texture must agree, both
// found or both null.
TEST_F(ThumbnailTest, TheManagerPicksTheTextureOfThePicturesList) {
  ThumbnailTileManager* manager = MakeManager();
  struct Case {
    const char* name;
    bool mask;
    engine::Texture2D* texture;
  };
  const Case cases[] = {
      {"both", false, manager->TileAtlasTex.Get()},
      {"b", false, manager->TileAtlasTex2.Get()},
      {"m", false, nullptr},  // a mask picture is not a tile picture
      {"m", true, manager->TileAtlasMaskTex.Get()},
      {"a", true, manager->TileAtlasMaskTex2.Get()},
      {"b", true, nullptr},
  };
  for (const Case& c : cases) {
    const auto picture = c.mask ? manager->GetTileMaskSprite(c.name) : manager->GetTileSprite(c.name);
    EXPECT_EQ(picture != nullptr, c.texture != nullptr) << c.name << " mask " << c.mask;
    EXPECT_EQ(c.mask ? manager->GetTileMaskTex(c.name) : manager->GetTileTex(c.name), c.texture) << c.name << " mask " << c.mask;
  }
  // Without its atlas a lookup finds nothing, textures or not.
  manager->TileAtlas = nullptr;
  EXPECT_EQ(manager->GetTileSprite("both"), nullptr);
  EXPECT_EQ(manager->GetTileTex("both"), nullptr);
  // The mask atlas is still set, so losing the tile atlas must not touch mask lookups.
  EXPECT_EQ(manager->GetTileMaskTex("m"), manager->TileAtlasMaskTex.Get());
}

// The slot goes to the first manager that wakes and is not handed on when that one ends.
// DestroyImmediate ends the object within the call, so the slot can be checked without running a
// frame.
TEST_F(ThumbnailTest, OnlyTheRegisteredManagersEndClearsTheSlot) {
  EXPECT_EQ(ThumbnailTileManager::Instance(), nullptr);
  ThumbnailTileManager* first = MakeManager("first");
  ThumbnailTileManager* second = MakeManager("second");
  EXPECT_EQ(ThumbnailTileManager::Instance(), first);
  // A second manager's end leaves the live first one registered.
  World().DestroyImmediate(second->GetSceneObject());
  EXPECT_EQ(ThumbnailTileManager::Instance(), first);

  // The third wakes while the first still holds the slot, so it stays unregistered. When the first
  // ends, the slot becomes empty although the third is alive, and only switching the third off and
  // on registers it.
  ThumbnailTileManager* third = MakeManager("third");
  World().DestroyImmediate(first->GetSceneObject());
  EXPECT_EQ(ThumbnailTileManager::Instance(), nullptr);
  // The next manager enabled takes the empty slot.
  third->GetSceneObject()->SetActive(false);
  third->GetSceneObject()->SetActive(true);
  EXPECT_EQ(ThumbnailTileManager::Instance(), third);
}

TEST_F(ThumbnailTest, ATileTakesSizePlaceAndTextureFromItsPicture) {
  ThumbnailTileManager* manager = MakeManager();
  ThumbnailTileRenderer* tile = MakeTile("a");
  tile->UpdateMat();
  EXPECT_EQ(tile->SpriteChannel, 1);
  EXPECT_EQ(tile->Width, 64);
  EXPECT_EQ(tile->Height, 32);
  // Picture rectangles count y from the top and the offset counts it from the bottom: 1024 - 200 -
  // 32 = 792, while x stays 100.
  EXPECT_EQ(tile->Offset, Vector2(100, 792));
  // Size and offset divided by 1024: 64 / 1024 = 0.0625, 32 / 1024 = 0.03125, 100 / 1024 =
  // 0.09765625 and 792 / 1024 = 0.7734375. The textures made here are 16 pixels wide, so the
  // divisor is not read from them. All four are exact in a float, which allows the comparison
  // without tolerance.
  const Vector4 uvRect(0.0625f, 0.03125f, 0.09765625f, 0.7734375f);
  EXPECT_EQ(tile->UVRect, uvRect);
  // Picture width goes to x and height to z, as the tile lies flat; y stays 1.
  EXPECT_EQ(tile->GetTransform()->GetLocalScale(), Vector3(64, 1, 32));
  // The position is the middle of the tile, not its corner: x is the origin's 300 plus half the
  // width, 300 + 64 / 2 = 332.
  EXPECT_EQ(tile->OffsetPos, Vector3(332, 0, 1054));
  EXPECT_EQ(tile->GetTransform()->GetLocalPosition(), Vector3(332, 0, 1054));

  const engine::MeshRenderer& renderer = *tile->MeshRenderer;
  EXPECT_EQ(renderer.GetSharedMaterial(), tile->TileMat.Get());
  EXPECT_EQ(tile->MeshFilter->GetMesh(), manager->SharedMesh.Get());
  // What differs from tile to tile is kept in the renderer's property block, so tiles can share
  // one material and still show different pictures.
  const engine::MaterialPropertyBlock& block = renderer.PropertyBlock();
  EXPECT_EQ(block.GetTexture("_MainTex"), manager->TileAtlasTex.Get());
  EXPECT_EQ(block.GetFloat("_CHANNEL"), 1.0f);
  EXPECT_EQ(block.GetVector("_MainTex_ST"), uvRect);

  // The same name from the mask atlas: its second list, its second texture.
  tile->IsMask = true;
  tile->UpdateMat();
  // The mask picture "a" has the rectangle {512, 0, 32, 32}, so y becomes 1024 - 0 - 32 = 992. Its
  // channel is 0, and the block must lose the 1 left by the tile picture.
  EXPECT_EQ(tile->Offset, Vector2(512, 992));
  EXPECT_EQ(tile->MeshRenderer->PropertyBlock().GetTexture("_MainTex"), manager->TileAtlasMaskTex2.Get());
  EXPECT_EQ(tile->MeshRenderer->PropertyBlock().GetFloat("_CHANNEL"), 0.0f);
}

// An update that can't be carried out must change nothing at all: size, rectangle, place, material
// and mesh are compared with the state from waking, when "b" was applied.
TEST_F(ThumbnailTest, ATileWithoutPictureOrManagerStaysAsItWas) {
  MakeManager();
  ThumbnailTileRenderer* tile = MakeTile("b");
  const Vector3 place = tile->GetTransform()->GetLocalPosition();
  const Vector4 uvRect = tile->UVRect;
  ASSERT_EQ(tile->Width, 128);  // set when it woke
  engine::Material* before = tile->MeshRenderer->GetSharedMaterial();

  const auto badChannel = Picture("bad", {0, 0, 4, 4}, 4);
  struct Case {
    const char* what;
    const char* name;
    bool dropManager;
    // The log is not emptied between cases, so this is the running total. It stays 1 in the last
    // case because a missing manager does not report the channel again.
    int errorsSoFar;
  };
  // The case that drops the manager has to come last, since nothing makes a new one and the cases
  // before it need its lookups.
  const Case cases[] = {
      {"a name in neither list", "nowhere", false, 0},
      {"a channel past alpha", "bad", false, 1},
      {"no manager", "b", true, 1},
  };
  for (const Case& c : cases) {
    ThumbnailTileManager* manager = ThumbnailTileManager::Instance();
    // The bad picture has to be findable, otherwise "bad" would fail as an unknown name and never
    // reach the channel check.
    if (manager) manager->TileAtlas->Sprites.push_back(badChannel);
    if (c.dropManager) World().DestroyImmediate(manager->GetSceneObject());
    tile->TileName = c.name;
    tile->TileMat = MakeMaterial("other");
    tile->UpdateMat();
    // Called as well as UpdateMat because it sets the mesh: without a manager there is no shared
    // mesh to take, and the one already in the filter must stay.
    tile->ReBuildMesh();
    EXPECT_EQ(tile->Width, 128) << c.what;
    EXPECT_EQ(tile->UVRect, uvRect) << c.what;
    EXPECT_EQ(tile->GetTransform()->GetLocalPosition(), place) << c.what;
    // TileMat already points to another material here, so the renderer must not take it over
    // before the picture is known to be usable.
    EXPECT_EQ(tile->MeshRenderer->GetSharedMaterial(), before) << c.what;
    EXPECT_NE(tile->MeshFilter->GetMesh(), nullptr) << c.what;
    EXPECT_EQ(log_.Count(engine::LogLevel::Error,
                         "ThumbnailTileRenderer tile b: picture 'bad' has channel 4 (0-3 expected); left as it was"),
              c.errorsSoFar) << c.what;
  }
}

TEST_F(ThumbnailTest, BuildMakesOneTilePerMaterial) {
  ThumbnailTileManager* manager = MakeManager();
  // Moved away from the origin so that the world position checked below can tell whether Build
  // allows for the parent: a tile at world (0, 0, 0) has the local position (-10, 0, 0).
  manager->GetTransform()->SetPosition({10, 0, 0});
  for (const char* name : {"m1", "m2", "m3"}) manager->TileMaterials.emplace_back(MakeMaterial(name));
  manager->Build();
  engine::Transform* root = manager->GetTransform();
  ASSERT_EQ(root->ChildCount(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    engine::SceneObject* object = root->GetChild(i)->GetSceneObject();
    // Object and tile names count from 1 while child and material indexes count from 0, so
    // material 0 belongs to "city_tile_1" showing "tile_1". Pictures must be named to match.
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(object->GetName(), "city_tile_" + n);
    auto* tile = object->GetComponent<ThumbnailTileRenderer>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->TileName, "tile_" + n);
    EXPECT_EQ(tile->TileMat.Get(), manager->TileMaterials[i].Get());
    EXPECT_EQ(object->GetComponent<engine::MeshFilter>()->GetMesh(), manager->SharedMesh.Get());
    EXPECT_EQ(object->GetComponent<engine::MeshRenderer>()->GetSharedMaterial(), tile->TileMat.Get());
    // Placed later: no picture applied yet, world placement kept under the moved manager.
    EXPECT_EQ(tile->Width, 0);
    EXPECT_EQ(object->GetTransform()->GetPosition(), Vector3(0, 0, 0));
  }
}

class ThumbnailScriptTest : public ThumbnailTest {
 protected:
  void SetUp() override {
    // The base registers the exports, which has to happen before the interpreter starts.
    ThumbnailTest::SetUp();
    lua_.Start();
  }
  // TearDown runs before the fixture's members are destroyed, so the interpreter, whose globals
  // refer to scene objects and materials, stops first.
  void TearDown() override { lua_.Stop(); }
  view_render_test::LuaRunner lua_;
};

TEST_F(ThumbnailScriptTest, ScriptsDriveTheManagerAndItsTiles) {
  ThumbnailTileManager* manager = MakeManager();
  ThumbnailTileRenderer* tile = MakeTile("b");
  // The script reads these globals by name, so they must be set before it runs.
  lua_.Server().SetGlobalValue("tile", tile);
  lua_.Server().SetGlobalValue("material", MakeMaterial("from script"));
  lua_.Run(R"(
    local m = ThumbnailTileManager.Instance
    assert(m == ThumbnailTileManager.__instance)
    assert(m:GetTileSprite('a').UV.y == 200 and m:GetTileSprite('a').Channel == 1)
    assert(m:GetTileSprite('a').OriginUV.x == 300 and m:GetTileSprite('a').Name == 'a')
    assert(m:GetTileSprite('nowhere') == nil)
    assert(m:GetTileTex('b') == m.TileAtlasTex2 and m:GetTileTex('both') == m.TileAtlasTex)
    assert(m:GetTileMaskSprite('m').Channel == 3 and m:GetTileMaskTex('m') == m.TileAtlasMaskTex)
    assert(m.TileAtlasMaskTex2 ~= nil and m.TileAtlas ~= nil and m.TileMaskAtlas ~= nil and m.SharedMesh ~= nil)

    -- A tile moved to another picture and rebuilt with another material.
    tile.TileName = 'a'
    tile.CityID = 7
    tile.ParentCityID = 3
    tile.TileMat = material
    tile:ReBuild()
    tile:UpdateMat()
    assert(tile.Width == 64 and tile.Height == 32 and tile.SpriteChannel == 1)
    assert(tile.Offset.y == 792 and tile.OffsetPos.z == 1054 and tile.UVRect.x == 0.0625)
    assert(tile.MeshRenderer ~= nil and tile.MeshFilter ~= nil and not tile.IsMask)
    tile.IsMask = true
    tile:UpdateMat()
    assert(tile.Offset.x == 512)

    m.TileMaterials = {material, material}
    m:Build()
  )");
  EXPECT_EQ(tile->CityID, 7);
  EXPECT_EQ(tile->ParentCityID, 3);
  EXPECT_EQ(tile->MeshRenderer->GetSharedMaterial()->GetName(), "from script");
  // One child for each entry of the two-element list set by the script, the same material twice
  // included. The tile from MakeTile is not under the manager and does not count.
  EXPECT_EQ(manager->GetTransform()->ChildCount(), 2u);

  // The tile data holders: a component's colours, two data assets made by scripts.
  lua_.Server().SetGlobalValue("colors", World().CreateObject("colors")->AddComponent<Vantor::View::ThumbnailTileColors>());
  lua_.Run(R"(
    colors.TileColors = {Color(1, 0, 0, 1), Color(0, 1, 0, 0.5)}
    assert(#colors.TileColors == 2 and colors.TileColors[2].a == 0.5)
    local pos = ThumbnailTilePos()
    pos.Positions = {Vector3(1, 2, 3)}
    assert(pos.Positions[1].z == 3)
    local zone = ThumbnailCityZone()
    zone.CityZoneColors = {Color32(1, 2, 3, 4)}
    assert(zone.CityZoneColors[1].b == 3)
  )");
  // A nil name must raise an error in the script, whereas an unknown name, tried above, just gives
  // nil.
  EXPECT_NE(lua_.Error("ThumbnailTileManager.Instance:GetTileSprite(nil)"), "no error");
}

// Three tiles seen from above: each draws its texture through the shared quad at its layout place (the
// rasteriser's one blend draws the whole texture, not the picture's channel and rectangle).
TEST_F(ThumbnailTest, APictureOfTilesFromAbove) {
  ThumbnailTileManager* manager = MakeManager();
  // The names follow those Build gives, or the tiles would find no picture. Along x the first tile
  // covers 0 to 300 and the second 320 to 520, which leaves a gap of 20. The third is in the
  // second list and so draws the second texture.
  manager->TileAtlas->Sprites = {Picture("tile_1", {0, 0, 300, 300}, 0, {0, 1170, 0, 0}),
                                 Picture("tile_2", {0, 0, 200, 300}, 1, {320, 1170, 0, 0})};
  manager->TileAtlas->Sprites2 = {Picture("tile_3", {0, 0, 260, 200}, 2, {100, 900, 0, 0})};
  for (const char* name : {"m1", "m2", "m3"}) manager->TileMaterials.emplace_back(MakeMaterial(name));
  manager->Build();
  // Build only creates the tiles; size, place and texture come from this call.
  for (std::size_t i = 0; i < 3; ++i) manager->GetTransform()->GetChild(i)->GetSceneObject()->GetComponent<ThumbnailTileRenderer>()->UpdateMat();
  engine::Camera* camera = MakeCamera("above", {300, 800, 300});
  // A pitch of 90 degrees points the camera straight down at the tiles lying in the xz plane. It
  // stands 800 above them, so the far plane of 2000 keeps them in view.
  camera->GetTransform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));
  camera->farClipPlane = 2000;
  Frame();
  const auto png = std::filesystem::path(VANTOR_BINARY_DIR) / "thumbnail_tiles.png";
  std::string error;
  // The message from a failed save is printed with the failure. The size check below only shows
  // that an image was written, not what is in it.
  ASSERT_TRUE(engine::UISnapshot::Save(World(), png, error)) << error;
  EXPECT_GT(std::filesystem::file_size(png), 100u);
}

}  // namespace
}  // namespace thumbnail_test
