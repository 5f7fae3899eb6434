// sprites_demo: the sprite batches on one screen, each screen printed as its frame record and written
// as a picture through the rasteriser (mesh renderers through their camera):
// - soldiers walking in eight directions with their shadows (one renderer and its shadow child, the
//   atlases of the packed soldiers bundle);
// - archers of a dynamic renderer, whose atlas is loaded by name (bundle md5("archer").u3d);
// - environment pieces of a packed picture atlas merged into one batch, a sorted group of trees that
//   face the camera, and the thumbnail tiles of a small overview map.
//
//   vantor-pack all samples/sprites --out DATA/local/c31b32364ce19ca8fcd150a417ecce58 --hash-names
//   sprites_demo --data DATA --pictures FOLDER
//
// Writes FOLDER/sprites-NN-name.png and FOLDER/sprites-NN-name.txt (the frame record) per screen. Exit 0 when every
// load arrived and the soldiers moved, 1 otherwise.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/content/data_asset.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_dump.h"
#include "engine/render/render_record.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_snapshot.h"
#include "foundation/files/cutils.h"
#include "loader/load_type.h"
#include "loader/manifest_manager.h"
#include "loader/resources_loader.h"
#include "thumbnail_quad.h"
#include "view/render/atlas.h"
#include "view/render/dynamic_zel_renderer.h"
#include "view/render/map_env_build_renderer.h"
#include "view/render/thumbnail_tile_manager.h"
#include "view/render/thumbnail_tile_renderer.h"
#include "view/render/tree_renderer.h"
#include "view/render/zel_animation_sprite.h"
#include "view/render/zel_renderer.h"
#include "view/view_exports.h"

namespace {

using namespace Vantor::View;
using engine::Vector2;
using engine::Vector3;
using Vantor::Loader::CRequest;
using Vantor::Loader::ResourcesLoader;
using Vantor::Utils::CUtils;

constexpr double kStep = 1.0 / 30.0;

// What the demo loads from the packed bundles, by asset name.
struct Loaded {
  std::map<std::string, engine::Variant> assets;
  int waiting = 0;
  bool failed = false;

  template <class T>
  T* Object(const std::string& name) const {
    const auto it = assets.find(name);
    return it == assets.end() || it->second.GetKind() != engine::Variant::Kind::Object
               ? nullptr
               : dynamic_cast<T*>(it->second.AsObject().Get());
  }
  std::shared_ptr<ZelAtlas> Zel(const std::string& name) const {
    const auto* asset = Object<engine::DataAsset>(name);
    return asset ? asset->As<ZelAtlas>() : nullptr;
  }
};

// A texture and a Zel atlas share their name: the kind picks which one.
void Load(Loaded& loaded, const std::string& bundle, const std::string& name, engine::AssetType kind) {
  ++loaded.waiting;
  ResourcesLoader::LoadAsset(
      CUtils::GetRightFileName(bundle), name, &Vantor::Loader::LoadType::ForAsset(kind),
      [&loaded, name](CRequest* req) {
        loaded.assets[name] = req->data;
        --loaded.waiting;
      },
      [&loaded, name](CRequest*) {
        std::fprintf(stderr, "sprites_demo: could not load %s\n", name.c_str());
        loaded.failed = true;
      },
      0);
}

// Bundles open on the engine's content worker in real time: frames wait a moment for it.
bool RunUntil(engine::World& world, const std::function<bool()>& done, int frames = 600) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    world.RunFrame(kStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// The rasteriser's one blend reads "_MainTex" with its alpha; the Zel and environment shaders split
// colour and alpha over two textures. For the picture only, a renderer is handed the colour sheet with
// the alpha sheet's red put back as alpha.
engine::Texture2D* Joined(const engine::Texture2D* colour, const engine::Texture2D* alpha) {
  engine::TextureData data{colour->Width(), colour->Height(), colour->Pixels()};
  if (alpha && alpha->Width() == colour->Width() && alpha->Height() == colour->Height()) {
    for (std::size_t p = 0; p * 4 < data.rgba.size(); ++p) data.rgba[p * 4 + 3] = alpha->Pixels()[p * 4];
  }
  return engine::AssetStore::Instance().Adopt(std::make_unique<engine::Texture2D>(colour->GetName() + " joined", std::move(data)));
}

void ShowSheet(engine::Renderer* renderer, const engine::Texture2D* colour, const engine::Texture2D* alpha) {
  if (!renderer || !colour) return;
  engine::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  block.SetTexture("_MainTex", engine::Ref<engine::Texture2D>(Joined(colour, alpha)));
  renderer->SetPropertyBlock(block);
}

class Demo {
 public:
  Demo(engine::World& world, const Loaded& loaded, std::filesystem::path pictures)
      : world_(world), loaded_(loaded), pictures_(std::move(pictures)) {}

  bool Build() {
    engine::SceneObject* eye = world_.CreateObject("camera");
    eye->GetTransform()->SetPosition({0, 6.5f, -5.5f});
    eye->GetTransform()->SetRotation(engine::Quaternion::Euler(42, 0, 0));
    camera_ = eye->AddComponent<engine::Camera>();
    return Ground() && Trees() && Soldiers() && Archers() && Thumbnails();
  }

  // Soldiers walk along their facing; the archers stand and turn.
  void Walk(int frames) {
    for (int f = 0; f < frames; ++f) {
      for (std::size_t i = 0; i < soldiers_.size(); ++i) {
        const float angle = static_cast<float>(i) * 45.0f * 0.0174533f;
        const Vector3 p = soldiers_[i]->GetLocalPosition();
        soldiers_[i]->SetPosition(p.x + 0.04f * std::cos(angle), p.y, p.z + 0.04f * std::sin(angle));
      }
      world_.RunFrame(kStep);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  bool Show(const std::string& name) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "sprites-%02d-", ++shown_);
    const std::filesystem::path base = pictures_ / (prefix + name);
    std::string error;
    if (!engine::RenderDump::Save(world_, base.string() + ".txt", error) ||
        !engine::UISnapshot::Save(world_, base.string() + ".png", error)) {
      std::fprintf(stderr, "sprites_demo: %s\n", error.c_str());
      return false;
    }
    // The record without its vertices (they are in the saved dump).
    const std::string record = engine::RenderDump::FrameRecord(engine::RenderRecordOf(world_));
    std::size_t start = 0;
    while (start < record.size()) {
      const std::size_t end = record.find('\n', start);
      const std::string line = record.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (line.rfind("      ", 0) != 0) std::printf("%s\n", line.c_str());
      if (end == std::string::npos) break;
      start = end + 1;
    }
    std::printf("sprites demo: screen '%s', picture %s.png\n", name.c_str(), base.string().c_str());
    return true;
  }

  Vector3 FirstSoldier() const { return soldiers_.front()->GetLocalPosition(); }
  bool ArchersDrawn() const {
    ZelRenderer* r = archers_ ? archers_->CreateOne("archer") : nullptr;
    return r && r->isInit;
  }
  void ShowArcherSheet() {
    if (ZelRenderer* r = archers_->CreateOne("archer"); r && !r->atlas.empty() && r->atlas[0])
      ShowSheet(r->mr.Get(), r->atlas[0]->tex.Get(), r->atlas[0]->alphaTex.Get());
  }

 private:
  // Ground plates and a pond of the packed "ground" picture atlas, merged into one batch.
  bool Ground() {
    engine::SceneObject* holder = world_.CreateObject("ground atlas");
    auto* atlas = holder->AddComponent<Atlas>();
    atlas->tmpOrder = -20;  // the batch draws at tmpOrder + 10: under everything that stands on it
    for (const char* name : {"grass", "pond", "sand"}) {
      auto* picture = loaded_.Object<engine::Sprite>(std::string("ground/") + name);
      if (!picture) return false;
      atlas->names.emplace_back(name);
      atlas->sprites.emplace_back(picture);
      atlas->tex = picture->GetTexture();  // the one sheet of every picture
    }
    for (int x = -4; x <= 4; ++x) {
      for (int z = -1; z <= 5; ++z) {
        const bool sand = (x + z) % 3 == 0;
        Piece(atlas, sand ? "sand" : "grass", {2.0f * static_cast<float>(x), 0, 2.0f * static_cast<float>(z)});
      }
    }
    Piece(atlas, "pond", {3, 0.02f, 5});
    return true;
  }

  void Piece(Atlas* atlas, const std::string& picture, const Vector3& at) {
    engine::SceneObject* object = world_.CreateObject("piece " + picture);
    object->SetActive(false);
    object->GetTransform()->SetPosition(at);
    object->GetTransform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));  // lying on the ground
    object->GetTransform()->SetLocalScale({2, 2, 1});
    auto* piece = object->AddComponent<MapEnvBuildRenderer>();
    piece->atlas = atlas;
    piece->spriteName = picture;
    piece->sprite = atlas->GetSpriteByName(picture);
    piece->in_color = engine::Color(1, 1, 1, 1);
    object->SetActive(true);
  }

  // A sorted group of trees behind the field, turned to the camera.
  bool Trees() {
    auto* texture = loaded_.Object<engine::Texture2D>("tree");
    if (!texture) return false;
    engine::SceneObject* object = world_.CreateObject("trees");
    auto* trees = object->AddComponent<TreeRenderer>();
    trees->mf = object->AddComponent<engine::MeshFilter>();
    trees->mr = object->AddComponent<engine::MeshRenderer>();
    auto* material = engine::AssetStore::Instance().Adopt(std::make_unique<engine::Material>("trees", "Tree/Billboard"));
    material->SetTexture("_MainTex", engine::Ref<engine::Texture2D>(texture));
    trees->mr->SetSharedMaterial(material);
    trees->mr->sortingOrder = 5;
    auto shape = std::make_shared<TreeMeshPrefab>();
    shape->vertices = {{-0.75f, 0, 0}, {0.75f, 0, 0}, {-0.75f, 3, 0}, {0.75f, 3, 0}};
    shape->uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    shape->triangles = {0, 2, 1, 1, 2, 3};
    trees->prefabs = {shape};
    for (int i = 0; i < 9; ++i) {
      trees->childrenPos.emplace_back(-8.0f + 2.0f * static_cast<float>(i), 0, 11.0f + static_cast<float>(i % 3));
      trees->childrenIndex.push_back(0);
    }
    trees->rcamera = camera_;
    trees->faceToCamera = true;
    trees->isSort = true;
    trees->isAutoCreate = false;
    trees->Create();
    return true;
  }

  // Eight soldiers, one per direction, walking out from the middle; each has a shadow in the
  // renderer's shadow child.
  bool Soldiers() {
    auto body = loaded_.Zel("soldier");
    auto shade = loaded_.Zel("soldier_shadow");
    if (!body || !shade) return false;
    auto* renderer = world_.CreateObject("soldiers")->AddComponent<ZelRenderer>();
    renderer->atlas = {body};
    renderer->shadowAtlas = {shade};
    renderer->renderCamera = camera_;
    renderer->sortOrder = 10;
    renderer->shadowScale = 1.1f;
    renderer->Init(false);
    ShowSheet(renderer->mr.Get(), body->tex.Get(), body->alphaTex.Get());
    if (ZelRenderer* shadow = renderer->ShadowRenderer()) ShowSheet(shadow->mr.Get(), shade->tex.Get(), shade->alphaTex.Get());
    auto walk = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"walk"});
    for (int d = 0; d < 8; ++d) {
      auto soldier = std::make_shared<ZelAnimationSprite>(engine::Color::white);
      renderer->AddChild(soldier, 0);
      soldier->_isLoop = true;
      soldier->SetFps(8);
      // Facing follows the walking direction on the ground (x, z), as seen by the camera.
      const float angle = static_cast<float>(d) * 45.0f * 0.0174533f;
      soldier->SetPosition(1.2f * std::cos(angle), 0, 2.5f + 1.2f * std::sin(angle));
      soldier->Play(walk);
      soldier->SetDir(Vector2(std::cos(angle), std::sin(angle)));
      soldier->_frame = static_cast<float>(d % 4);
      soldiers_.push_back(soldier);
    }
    return true;
  }

  // Archers added by atlas name: the dynamic renderer loads "archer" through the loader.
  bool Archers() {
    engine::SceneObject* object = world_.CreateObject("archers");
    archers_ = object->AddComponent<DynamicZelRenderer>();
    archers_->renderCamera = camera_;
    archers_->sortOrder = 11;
    auto walk = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"walk"});
    for (int i = 0; i < 4; ++i) {
      auto archer = std::make_shared<ZelAnimationSprite>(engine::Color::white);
      archers_->AddAnimationSprite("archer", archer);
      archer->_isLoop = true;
      archer->SetFps(6);
      archer->SetPosition(-6.0f + 1.5f * static_cast<float>(i), 0, 7);
      archer->forceDirection = (i * 2 + 1) % 8;
      archer->Play(walk);
      archer->UpdateDir();
      archers_list_.push_back(archer);
    }
    return true;
  }

  // The overview map's four tiles, one per colour channel of the thumbnail sheet, shrunk from layout
  // pixels to a corner of the field.
  bool Thumbnails() {
    auto* sheet = loaded_.Object<engine::Texture2D>("thumbs");
    if (!sheet) return false;
    engine::SceneObject* map = world_.CreateObject("thumbnail map");
    map->SetActive(false);
    map->GetTransform()->SetPosition({2.5f, 0.05f, -2});
    map->GetTransform()->SetLocalScale({0.004f, 0.004f, 0.004f});
    auto* manager = map->AddComponent<ThumbnailTileManager>();
    auto* atlas = map->AddComponent<ThumbnailTileAtlas>();
    const char* names[] = {"tile_1", "tile_2", "tile_3", "tile_4"};
    for (int i = 0; i < 4; ++i) {
      auto picture = std::make_shared<ThumbnailTileSprite>();
      picture->Name = names[i];
      picture->UV = {static_cast<float>(i % 2) * 512, static_cast<float>(i / 2) * 512, 480, 480};
      picture->Channel = i;
      picture->OriginUV = {static_cast<float>(i % 2) * 500, 490 + static_cast<float>(i / 2) * 500, 480, 480};
      atlas->Sprites.push_back(picture);
    }
    manager->TileAtlas = atlas;
    manager->TileAtlasTex = sheet;
    manager->SharedMesh = vantor_sample::MakeThumbnailQuad();
    for (int i = 0; i < 4; ++i) {
      auto* material = engine::AssetStore::Instance().Adopt(
          std::make_unique<engine::Material>("tile " + std::to_string(i + 1), "Thumbnail/Tile"));
      manager->TileMaterials.emplace_back(material);
    }
    map->SetActive(true);
    manager->Build();
    for (std::size_t i = 0; i < 4; ++i) {
      auto* tile = map->GetTransform()->GetChild(i)->GetSceneObject()->GetComponent<ThumbnailTileRenderer>();
      tile->UpdateMat();
      tile->MeshRenderer->sortingOrder = 2;
    }
    return true;
  }

  engine::World& world_;
  const Loaded& loaded_;
  std::filesystem::path pictures_;
  engine::Camera* camera_ = nullptr;
  DynamicZelRenderer* archers_ = nullptr;
  std::vector<std::shared_ptr<ZelAnimationSprite>> soldiers_;
  std::vector<std::shared_ptr<ZelAnimationSprite>> archers_list_;
  int shown_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::string data, pictures;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--data") data = argv[i + 1];
    if (std::string(argv[i]) == "--pictures") pictures = argv[i + 1];
  }
  if (data.empty() || pictures.empty()) {
    std::fprintf(stderr, "usage: sprites_demo --data DATA --pictures FOLDER\n");
    return 2;
  }
  Vantor::View::RegisterViewExports();
  engine::WorldSettings settings;
  settings.facts.persistentDataPath = data;
  settings.facts.appContentPath = data + "/app";
  settings.facts.screenWidth = 480;
  settings.facts.screenHeight = 320;
  engine::World world(settings);
  std::filesystem::create_directories(pictures);

  using Vantor::Loader::ManifestManager;
  const std::string index = CUtils::PathCombine(CUtils::realUncompressStreamingAssetsPath(),
                                                CUtils::GetRightFileName("filemanifest.u3d"));
  ManifestManager::fileManifest = ManifestManager::ReadFileManifest(index, true);
  if (!ManifestManager::fileManifest) {
    std::fprintf(stderr, "sprites_demo: no bundle index at %s (pack samples/sprites first)\n", index.c_str());
    return 1;
  }
  ResourcesLoader::Initialize();
  Loaded loaded;
  for (const char* name : {"soldier", "soldier_shadow"}) Load(loaded, "soldiers.u3d", name, engine::AssetType::DataAsset);
  for (const char* name : {"ground/grass", "ground/pond", "ground/sand"}) Load(loaded, "soldiers.u3d", name, engine::AssetType::Sprite);
  for (const char* name : {"tree", "thumbs"}) Load(loaded, "soldiers.u3d", name, engine::AssetType::Texture);
  if (!RunUntil(world, [&] { return loaded.failed || loaded.waiting == 0; }) || loaded.failed) {
    std::fprintf(stderr, "sprites_demo: the soldiers bundle did not load\n");
    return 1;
  }
  std::printf("sprites demo: soldiers bundle loaded (%zu assets)\n", loaded.assets.size());

  Demo demo(world, loaded, pictures);
  if (!demo.Build()) {
    std::fprintf(stderr, "sprites_demo: an asset of the soldiers bundle is missing\n");
    return 1;
  }
  if (!RunUntil(world, [&] { return demo.ArchersDrawn(); })) {
    std::fprintf(stderr, "sprites_demo: the archer atlas did not arrive by name\n");
    return 1;
  }
  std::printf("sprites demo: archer atlas loaded by name\n");
  demo.ShowArcherSheet();
  const Vector3 before = demo.FirstSoldier();
  demo.Walk(1);
  if (!demo.Show("start")) return 1;
  demo.Walk(20);
  if (!demo.Show("walked")) return 1;
  const Vector3 after = demo.FirstSoldier();
  if (!(after.x > before.x)) {
    std::fprintf(stderr, "sprites_demo: the soldiers did not walk\n");
    return 1;
  }
  std::printf("sprites demo: done\n");
  return 0;
}
