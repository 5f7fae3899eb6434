#pragma once
// Atlases built in memory for the Zel sprite tests, and a World with a renderer to hold sprites.
// Frame i of MakeAtlas is a unit quad lifted by i in y, with u = i, so a test reads which frame a
// sprite shows from its corners or texture coordinates.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "test_support/log_capture.h"
#include "test_support/temp_world.h"
#include "view/render/zel_animation_sprite.h"
#include "view/render/zel_atlas.h"
#include "view/render/zel_renderer.h"
#include "view/view_exports.h"

namespace zel_test {

using Vantor::View::SerializableZelAnimInfo;
using Vantor::View::ZelAnimationSprite;
using Vantor::View::ZelAtlas;
using Vantor::View::ZelAtlasSpriteData;
using Vantor::View::ZelRenderer;
using Vantor::View::ZelSprite;

inline std::shared_ptr<SerializableZelAnimInfo> Anim(std::string name, int start, int length, std::vector<int> dirs = {}) {
  auto a = std::make_shared<SerializableZelAnimInfo>();
  a->name = std::move(name);
  a->start = start;
  a->length = length;
  a->dirs = std::move(dirs);
  return a;
}

inline std::shared_ptr<ZelAtlas> MakeAtlas(int frames, std::vector<std::shared_ptr<SerializableZelAnimInfo>> anims = {},
                                           std::string name = "soldier") {
  auto atlas = std::make_shared<ZelAtlas>();
  atlas->name = std::move(name);
  for (int i = 0; i < frames; ++i) {
    auto d = std::make_shared<ZelAtlasSpriteData>();
    d->name = "f" + std::to_string(i);
    const float y = static_cast<float>(i);
    d->vertices = {{-0.5f, y + 1, 0}, {0.5f, y + 1, 0}, {0.5f, y, 0}, {-0.5f, y, 0}};
    const float u = static_cast<float>(i);
    d->uvs = {{u, 1}, {u, 1}, {u, 0}, {u, 0}};
    atlas->datas.push_back(std::move(d));
  }
  atlas->anims = std::move(anims);
  atlas->Init();
  return atlas;
}

// The frame a sprite shows, read from its texture coordinates (MakeAtlas's u = frame index).
inline int ShownFrame(const ZelSprite& s) { return static_cast<int>(s.uv[0].x); }

inline std::shared_ptr<std::vector<std::string>> Path(std::vector<std::string> segments) {
  return std::make_shared<std::vector<std::string>>(std::move(segments));
}

class ZelWorldTest : public ::testing::Test {
 protected:
  ZelWorldTest() { Vantor::View::RegisterViewExports(); }

  // A renderer over `atlases`, without a shadow child unless asked, initialised.
  ZelRenderer* MakeRenderer(std::vector<std::shared_ptr<ZelAtlas>> atlases, bool withShadow = false,
                            std::vector<std::shared_ptr<ZelAtlas>> shadows = {}) {
    engine::SceneObject* o = world_->CreateObject("sprites");
    auto* r = o->AddComponent<ZelRenderer>();
    r->atlas = std::move(atlases);
    r->shadowAtlas = std::move(shadows);
    r->isCreateShadowRenderer = withShadow;
    r->isBillboard = false;
    r->Init(false);
    return r;
  }

  vantor_test::LogCapture log_;
  vantor_test::TempWorld world_{{.frameSeconds = 0.05}};
};

}  // namespace zel_test
