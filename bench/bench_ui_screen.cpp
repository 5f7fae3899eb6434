// A 1,000-graphic screen through the UI stage: 10 panels (Image), 3 rows in each (RawImage), 32 icons in
// each row (Image with a sprite), all placed by anchored position and size under one overlay canvas.
//
// - Full rebuild: every graphic marked dirty, then a frame (its UI stage rebuilds all meshes and
//   refreshes the draw record), paired with a flat loop that computes the same rectangles and
//   canvas-space vertices from plain arrays, parents first. Target: at most 4x the flat loop.
// - One change: one icon's colour changed, then a frame, paired with the full rebuild. Target: at
//   most 0.05 of the full rebuild.
// Both report their steady-state heap allocations per frame (target: none).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_world.h"
#include "allocation_counter.h"
#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_record.h"
#include "paired_allocations.h"
#include "paired_ratio.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::RectTransform;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;

constexpr double kStep = 1.0 / 30.0;
constexpr int kPanels = 10, kRowsPerPanel = 3, kIconsPerRow = 32;
constexpr int kElements = kPanels * (1 + kRowsPerPanel * (1 + kIconsPerRow));
static_assert(kElements == 1000);

// One element as the flat loop sees it: parent first in the array, anchors at the parent's centre.
struct FlatElement {
  int parent = -1;  // -1: the canvas
  Vector2 anchoredPosition, size, pivot{0.5f, 0.5f};
  Color32 color{255, 255, 255, 255};
  Vector2 uvMin{0, 0}, uvMax{1, 1};
};

// The same rectangles and canvas-space vertices the UI stage makes, from plain arrays.
class FlatScreen {
 public:
  void Add(const FlatElement& element) { elements_.push_back(element); }
  void Reserve() {
    pivots_.resize(elements_.size());
    rects_.resize(elements_.size());
    vertices_.resize(elements_.size() * 4, engine::kSimpleVertex);
    indices_.resize(elements_.size() * 6);
  }
  void Compute(const Vector2& canvasSize) {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
      const FlatElement& e = elements_[i];
      // Parent rectangle min and size in canvas space; the pivot of this element in canvas space.
      const Vector2 parentMin = e.parent < 0 ? Vector2{-canvasSize.x / 2, -canvasSize.y / 2} : rects_[e.parent].min;
      const Vector2 parentSize = e.parent < 0 ? canvasSize : rects_[e.parent].size;
      const Vector2 pivot{parentMin.x + parentSize.x / 2 + e.anchoredPosition.x,
                          parentMin.y + parentSize.y / 2 + e.anchoredPosition.y};
      pivots_[i] = pivot;
      rects_[i] = {{pivot.x - e.pivot.x * e.size.x, pivot.y - e.pivot.y * e.size.y}, e.size};
      // Pixel-adjusted corners: the screen is the canvas offset by half its size, scale 1.
      const Vector2 half{canvasSize.x / 2, canvasSize.y / 2};
      const float x0 = std::round(rects_[i].min.x + half.x) - half.x, y0 = std::round(rects_[i].min.y + half.y) - half.y;
      const float x1 = std::round(rects_[i].min.x + e.size.x + half.x) - half.x;
      const float y1 = std::round(rects_[i].min.y + e.size.y + half.y) - half.y;
      UIVertex* v = &vertices_[i * 4];
      const Vector2 corners[4][2] = {{{x0, y0}, {e.uvMin.x, e.uvMin.y}},
                                     {{x0, y1}, {e.uvMin.x, e.uvMax.y}},
                                     {{x1, y1}, {e.uvMax.x, e.uvMax.y}},
                                     {{x1, y0}, {e.uvMax.x, e.uvMin.y}}};
      for (int c = 0; c < 4; ++c) {
        v[c].position = Vector3{corners[c][0].x, corners[c][0].y, 0.0f};
        v[c].color = e.color;
        v[c].uv0 = corners[c][1];
      }
      std::uint32_t* index = &indices_[i * 6];
      const auto base = static_cast<std::uint32_t>(i * 4);
      for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) *index++ = base + k;
    }
    benchmark::DoNotOptimize(vertices_.data());
    benchmark::DoNotOptimize(indices_.data());
    benchmark::ClobberMemory();
  }

 private:
  struct CanvasRect {
    Vector2 min, size;
  };
  std::vector<FlatElement> elements_;
  std::vector<Vector2> pivots_;
  std::vector<CanvasRect> rects_;
  std::vector<UIVertex> vertices_;
  std::vector<std::uint32_t> indices_;
};

// The screen built twice: as scene objects under a canvas, and as the flat loop's arrays.
class Screen {
 public:
  Screen() : world_(vantor_bench::QuietScreenSettings()) {
    engine::TextureData data{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)};
    texture_ = engine::AssetStore::Instance().Adopt(std::make_unique<engine::Texture2D>("atlas", std::move(data)));
    engine::SpriteFrame frame;
    frame.name = "icon";
    frame.rect = engine::Rect(16, 16, 32, 32);
    sprite_ = engine::AssetStore::Instance().Adopt(
        std::make_unique<engine::Sprite>("icon", engine::Ref<engine::Texture2D>(texture_), frame));

    canvas_ = RectTransform::CreateObject(world_, "Canvas")->AddComponent<engine::Canvas>();
    for (int p = 0; p < kPanels; ++p) {
      const int panel = Place<engine::Image>(canvas_, -1, {-540.0f + 120.0f * p, 0}, {110, 700}, {});
      for (int r = 0; r < kRowsPerPanel; ++r) {
        const int row = Place<engine::RawImage>(graphics_[panel], panel, {0, 220.0f - 220.0f * r}, {100, 200}, {});
        for (int i = 0; i < kIconsPerRow; ++i) {
          const Vector2 at{-37.5f + 25.0f * (i % 4), 87.5f - 25.0f * (i / 4)};
          const int icon = Place<engine::Image>(graphics_[row], row, at, {20.3f, 20.3f}, {0.25f, 0.25f});
          static_cast<engine::Image*>(graphics_[icon])->SetSprite(sprite_);
        }
      }
    }
    flat_.Reserve();
    world_.RunFrame(kStep);  // everything started and built once
    if (engine::UIDrawRecordOf(world_).canvases.at(0).items.size() != kElements) std::abort();
  }
  ~Screen() {
    engine::AssetStore::Instance().Destroy(sprite_);
    engine::AssetStore::Instance().Destroy(texture_);
  }

  void RebuildAll() {
    for (engine::Graphic* graphic : graphics_) graphic->SetAllDirty();
    world_.RunFrame(kStep);
  }
  void ChangeOne() {
    flip_ = !flip_;
    graphics_[kElements / 2]->SetColor(flip_ ? Color(1, 0.5f, 0.5f, 1) : Color::white);
    world_.RunFrame(kStep);
  }
  void ComputeFlat() { flat_.Compute({1334.0f, 750.0f}); }

 private:
  // A graphic of type G at `position` (anchored at the parent's centre), as an object and a flat element.
  template <class G>
  int Place(engine::Component* parent, int flatParent, const Vector2& position, const Vector2& size, const Vector2& uvMin) {
    engine::SceneObject* object = RectTransform::CreateObject(world_, "E", parent->GetTransform());
    RectTransform* rect = RectTransform::Of(object);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    graphics_.push_back(object->AddComponent<G>());
    FlatElement element;
    element.parent = flatParent;
    element.anchoredPosition = position;
    element.size = size;
    element.uvMin = uvMin;
    element.uvMax = uvMin == Vector2{} ? Vector2{1, 1} : Vector2{0.75f, 0.75f};
    flat_.Add(element);
    return static_cast<int>(graphics_.size()) - 1;
  }

  engine::World world_;
  engine::Texture2D* texture_ = nullptr;
  engine::Sprite* sprite_ = nullptr;
  engine::Canvas* canvas_ = nullptr;
  std::vector<engine::Graphic*> graphics_;
  FlatScreen flat_;
  bool flip_ = false;
};

void BM_Screen1000FullRebuildVsFlatLoop(benchmark::State& state) {
  Screen screen;
  screen.RebuildAll();  // buffers grown
  vantor_bench::RunPairsCountingAllocations(
      state, {.anchor = "flat", .measured = "ui_rebuild", .allocations = "allocs_per_frame"},
      [&] { screen.ComputeFlat(); }, [&] { screen.RebuildAll(); });
}
BENCHMARK(BM_Screen1000FullRebuildVsFlatLoop)->Unit(benchmark::kMicrosecond);

void BM_Screen1000OneChangeVsFullRebuild(benchmark::State& state) {
  Screen screen;
  screen.RebuildAll();
  screen.ChangeOne();
  vantor_bench::RunPairsCountingAllocations(
      state, {.anchor = "full_rebuild", .measured = "one_change", .allocations = "allocs_per_frame"},
      [&] { screen.RebuildAll(); }, [&] { screen.ChangeOne(); });
}
BENCHMARK(BM_Screen1000OneChangeVsFullRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
