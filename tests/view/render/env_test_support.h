#pragma once
// Shared pieces of the environment-batch tests: an atlas of solid-colour pictures on one texture and
// pieces placed in the world.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "view/render/atlas.h"
#include "view/render/map_env_build_renderer.h"
#include "view/render/meb_inner_renderer.h"
#include "view/render/meb_manager.h"
#include "view/view_exports.h"
#include "view_render_test_support.h"

namespace env_test {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Vantor::View::MapEnvBuildRenderer;
using Vantor::View::MEBInnerRenderer;
using Vantor::View::MEBManager;

class EnvTest : public view_render_test::ViewRenderTest {
 protected:
  void SetUp() override { Vantor::View::RegisterViewExports(); }

  // A texture of `width` x `height`, columns coloured by x (so a picture's rectangle shows in a PNG).
  engine::Texture2D* MakeTexture(const std::string& name, int width, int height) {
    engine::TextureData data{width, height, {}};
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const auto shade = static_cast<std::uint8_t>(x * 255 / width);
        data.rgba.insert(data.rgba.end(), {shade, static_cast<std::uint8_t>(255 - shade), 96, 255});
      }
    }
    return engine::AssetStore::Instance().Adopt(std::make_unique<engine::Texture2D>(name, std::move(data)));
  }

  engine::Sprite* MakeSprite(engine::Texture2D* texture, engine::Rect rect, Vector2 pivot = {0.5f, 0.5f}) {
    engine::SpriteFrame frame;
    frame.rect = rect;
    frame.pivot = pivot;
    return engine::AssetStore::Instance().Adopt(std::make_unique<engine::Sprite>("pic", texture, frame));
  }

  // An atlas object holding a 256 x 128 texture (and an alpha texture unless told otherwise).
  Atlas* MakeAtlas(const std::string& name, bool withAlpha = true) {
    auto* atlas = World().CreateObject(name)->AddComponent<Atlas>();
    atlas->tex = MakeTexture(name, 256, 128);
    if (withAlpha) atlas->alphaTex = MakeTexture(name + "_alpha", 256, 128);
    return atlas;
  }

  // A piece showing `pic` of `atlas` at `position`; enabled at once unless `enabled` is false.
  MapEnvBuildRenderer* MakePiece(const std::string& name, Atlas* atlas, const Vector3& position,
                                 engine::Sprite* pic = nullptr, bool enabled = true) {
    engine::SceneObject* object = World().CreateObject(name);
    object->GetTransform()->SetPosition(position);
    object->SetActive(false);
    auto* piece = object->AddComponent<MapEnvBuildRenderer>();
    piece->atlas = atlas;
    piece->sprite = pic;
    if (enabled) object->SetActive(true);
    return piece;
  }

  static std::vector<std::string> Order(const MEBInnerRenderer* batch) {
    std::vector<std::string> names;
    for (const auto& p : batch->children) names.push_back(p->GetSceneObject()->GetName());
    return names;
  }
};

}  // namespace env_test
