#pragma once
// Shared pieces of the UI tests: a World with a 1334 x 750 screen and fixed 0.25 s frames, helpers that
// make canvases, cameras and UI objects, and a script state bound to that World for the Lua-driven
// cases.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../world_test_support.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ui_test {

using engine::Camera;
using engine::Canvas;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

class UiTest : public ui_tween_test::WorldTest {
 protected:
  static constexpr int kScreenWidth = 1334;
  static constexpr int kScreenHeight = 750;

  UiTest() {
    World().Facts().screenWidth = kScreenWidth;
    World().Facts().screenHeight = kScreenHeight;
  }

  Canvas* MakeCanvas(const std::string& name = "Canvas", Canvas::RenderMode mode = Canvas::RenderMode::ScreenSpaceOverlay,
                     Camera* camera = nullptr) {
    Canvas* canvas = RectTransform::CreateObject(World(), name)->AddComponent<Canvas>();
    canvas->SetWorldCamera(camera);
    canvas->SetRenderMode(mode);
    return canvas;
  }

  // A camera at `position` looking along +z.
  Camera* MakeCamera(const Vector3& position = {0, 0, -10}, const std::string& name = "Camera") {
    SceneObject* object = World().CreateObject(name);
    object->GetTransform()->SetPosition(position);
    return object->AddComponent<Camera>();
  }

  // A texture of that size owned by the asset store (destroyed with the test).
  engine::Texture2D* MakeTexture(const std::string& name, int width, int height) {
    engine::TextureData data{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255)};
    return Keep(std::make_unique<engine::Texture2D>(name, std::move(data)));
  }
  // A sprite cut from `texture` at `rect` (pixels, origin bottom left).
  engine::Sprite* MakeSprite(const std::string& name, engine::Texture2D* texture, const engine::Rect& rect) {
    engine::SpriteFrame frame;
    frame.name = name;
    frame.rect = rect;
    return Keep(std::make_unique<engine::Sprite>(name, engine::Ref<engine::Texture2D>(texture), frame));
  }
  template <class T>
  T* Keep(std::unique_ptr<T> asset) {
    T* raw = engine::AssetStore::Instance().Adopt(std::move(asset));
    assets_.emplace_back(raw);
    return raw;
  }
  ~UiTest() override {
    for (const auto& asset : assets_) engine::AssetStore::Instance().Destroy(asset.Get());
  }

  // A UI object of that size under `parent` (its anchored position at the parent's centre).
  RectTransform* MakeRect(engine::Component* parent, const std::string& name, const Vector2& size = {100, 100}) {
    RectTransform* rect = RectTransform::Of(RectTransform::CreateObject(World(), name, parent->GetTransform()));
    rect->SetSizeDelta(size);
    return rect;
  }

  std::vector<engine::Ref<engine::Object>> assets_;
};

}  // namespace ui_test
