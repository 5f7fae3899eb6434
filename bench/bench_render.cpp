// Zel sprites per frame: 10,000 animated sprites, each frame stepping every animation, turning every
// quad to the camera, placing its corners and copying corners, texture coordinates and colours into
// its renderer's mesh. Two shapes of batch:
// - over 4 atlases: four per-atlas renderers, as a DynamicZelRenderer holds once its atlases have
//   loaded;
// - over one 2-atlas renderer with shadows: every sprite also has a shadow sprite in the renderer's
//   shadow child, which follows its sprite's frame, facing, scale (x the shadow scale) and position.
//
// Anchor: a plain loop doing the same work on plain arrays: the same frame step, the same
// translation-rotation-scale matrix applied to the same frame corners, written with the frame's UVs and
// the sprite's colours into one preallocated buffer (a second one for the shadows). Target: at most
// 1.5x the plain loop, no allocation per frame.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "engine/core/engine_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/camera.h"
#include "paired_allocations.h"
#include "paired_ratio.h"
#include "view/render/zel_animation_sprite.h"
#include "view/render/zel_atlas.h"
#include "view/render/zel_renderer.h"
#include "view/view_exports.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Vantor::View::ZelAnimationSprite;
using Vantor::View::ZelAtlas;
using Vantor::View::ZelRenderer;

constexpr double kStep = 1.0 / 30.0;
constexpr int kSprites = 10000, kFrames = 64;

std::shared_ptr<ZelAtlas> MakeAtlas(int seed) {
  auto atlas = std::make_shared<ZelAtlas>();
  atlas->name = "bench" + std::to_string(seed);
  for (int i = 0; i < kFrames; ++i) {
    auto d = std::make_shared<Vantor::View::ZelAtlasSpriteData>();
    const float s = 0.5f + 0.01f * static_cast<float>(i + seed);
    d->vertices = {{-s, 2 * s, 0}, {s, 2 * s, 0}, {s, 0, 0}, {-s, 0, 0}};
    const float u = static_cast<float>(i) / kFrames;
    d->uvs = {{u, 1}, {u + 0.01f, 1}, {u + 0.01f, 0}, {u, 0}};
    atlas->datas.push_back(std::move(d));
  }
  auto walk = std::make_shared<Vantor::View::SerializableZelAnimInfo>();
  walk->name = "walk";
  walk->length = kFrames;
  walk->dirs = {0, 1, 2, 3, 4, 5, 6, 7};
  atlas->anims.push_back(walk);
  return atlas;
}

// The same per-frame work on plain arrays.
class PlainSprites {
 public:
  struct Sprite {
    Vector3 position;
    float frame;
    int start;
    const ZelAtlas* atlas;
    std::array<Color, 4> colors;
  };

  // shadowScale 0: no shadows.
  explicit PlainSprites(float shadowScale = 0) : shadowScale_(shadowScale) {}

  void Add(const Sprite& s) { sprites_.push_back(s); }
  void Reserve() {
    vertices_.resize(sprites_.size() * 4);
    uvs_.resize(sprites_.size() * 4);
    colors_.resize(sprites_.size() * 4);
    if (shadowScale_ == 0) return;
    shadowVertices_.resize(sprites_.size() * 4);
    shadowUvs_.resize(sprites_.size() * 4);
    shadowColors_.resize(sprites_.size() * 4);
  }
  void Step(const engine::Quaternion& camera) {
    const float step = static_cast<float>(kStep) * 30.0f;
    const int length = kFrames / 8;
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
      Sprite& s = sprites_[i];
      s.frame = std::fmod(s.frame + step, static_cast<float>(length));
      const auto& frame = *s.atlas->datas[static_cast<std::size_t>(s.start + static_cast<int>(s.frame))];
      const engine::Matrix4x4 m = engine::Matrix4x4::TRS(s.position, camera, Vector3::one);
      for (std::size_t k = 0; k < 4; ++k) {
        vertices_[i * 4 + k] = m.MultiplyPoint3x4(frame.vertices[k]);
        uvs_[i * 4 + k] = frame.uvs[k];
        colors_[i * 4 + k] = s.colors[k];
      }
      if (shadowScale_ == 0) continue;
      const engine::Matrix4x4 shadow = engine::Matrix4x4::TRS(s.position, camera, Vector3::one * shadowScale_);
      for (std::size_t k = 0; k < 4; ++k) {
        shadowVertices_[i * 4 + k] = shadow.MultiplyPoint3x4(frame.vertices[k]);
        shadowUvs_[i * 4 + k] = frame.uvs[k];
        shadowColors_[i * 4 + k] = s.colors[0];
      }
    }
    benchmark::DoNotOptimize(vertices_.data());
    benchmark::DoNotOptimize(shadowVertices_.data());
  }

 private:
  std::vector<Sprite> sprites_;
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uvs_;
  std::vector<Color> colors_;
  float shadowScale_;
  std::vector<Vector3> shadowVertices_;
  std::vector<Vector2> shadowUvs_;
  std::vector<Color> shadowColors_;
};

// How the sprites are batched.
struct Batching {
  int renderers;
  int atlasesPerRenderer;
  bool shadows;  // a shadow child per renderer, a shadow per sprite
  float shadowScale = 1;
};

class Army {
 public:
  explicit Army(const Batching& batching) : plain_(batching.shadows ? batching.shadowScale : 0) {
    Vantor::View::RegisterViewExports();
    engine::SceneObject* cameraObject = world_.CreateObject("camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->GetTransform()->SetRotation(engine::Quaternion::Euler(45, 30, 0));
    // Off: the sprites still face it, but the engine's frame record (a copy of every mesh, the
    // engine's cost, not the sprites') is not made.
    camera->SetEnabled(false);
    const int perRenderer = batching.atlasesPerRenderer;
    atlasesPerRenderer_ = perRenderer;
    atlasCount_ = batching.renderers * perRenderer;
    for (int a = 0; a < atlasCount_; ++a) atlases_.push_back(MakeAtlas(a));
    for (int n = 0; n < batching.renderers; ++n) {
      auto* r = world_.CreateObject("DynamicZelRenderer_bench" + std::to_string(n))->AddComponent<ZelRenderer>();
      r->atlas.assign(atlases_.begin() + n * perRenderer, atlases_.begin() + (n + 1) * perRenderer);
      r->shadowAtlas = r->atlas;
      r->renderCamera = camera;
      r->isCreateShadowRenderer = batching.shadows;
      r->shadowScale = batching.shadowScale;
      r->Init(false);
      renderers_.push_back(r);
    }
    auto path = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"walk"});
    for (int i = 0; i < kSprites; ++i) {
      auto s = std::make_shared<ZelAnimationSprite>(Color::white);
      const int atlas = i % atlasCount_;
      renderers_[static_cast<std::size_t>(atlas / atlasesPerRenderer_)]->AddChild(s, atlas % atlasesPerRenderer_);
      s->_isLoop = true;
      s->SetPosition(static_cast<float>(i % 100), 0, static_cast<float>(i / 100));
      s->forceDirection = i % 8;
      s->Play(path);
      s->UpdateDir();
      s->_frame = static_cast<float>(i % 8);
      sprites_.push_back(s);
      plain_.Add({s->GetLocalPosition(), s->_frame, s->animationStartIndex, atlases_.back().get(), s->colors});
    }
    plain_.Reserve();
    camera_ = cameraObject->GetTransform()->GetRotation();
  }

  void Frame() { world_.RunFrame(kStep); }
  void Plain() { plain_.Step(camera_); }

 private:
  engine::World world_;
  std::vector<std::shared_ptr<ZelAtlas>> atlases_;
  std::vector<ZelRenderer*> renderers_;
  std::vector<std::shared_ptr<ZelAnimationSprite>> sprites_;
  PlainSprites plain_;
  int atlasesPerRenderer_ = 1;
  int atlasCount_ = 1;
  engine::Quaternion camera_;
};

// The pairs: plain loop, then the World's frame, in every iteration.
void RunPaired(benchmark::State& state, const Batching& batching) {
  Army army(batching);
  army.Frame();  // buffers grown
  army.Plain();
  vantor_bench::RunPairsCountingAllocations(
      state,
      {.anchor = "plain", .measured = "zel_frame", .itemsPerIteration = kSprites, .allocations = "allocs_per_frame"},
      [&] { army.Plain(); }, [&] { army.Frame(); });
}

void BM_ZelSprites10000Over4AtlasesVsPlainLoop(benchmark::State& state) { RunPaired(state, {.renderers = 4, .atlasesPerRenderer = 1, .shadows = false}); }
BENCHMARK(BM_ZelSprites10000Over4AtlasesVsPlainLoop)->Unit(benchmark::kMicrosecond);

void BM_ZelSprites10000OneTwoAtlasRendererWithShadowsVsPlainLoop(benchmark::State& state) {
  RunPaired(state, {.renderers = 1, .atlasesPerRenderer = 2, .shadows = true, .shadowScale = 1.2f});
}
BENCHMARK(BM_ZelSprites10000OneTwoAtlasRendererWithShadowsVsPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
