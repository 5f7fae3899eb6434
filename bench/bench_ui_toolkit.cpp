// The UI toolkit's shared materials and masks.
//
// - Acquire and release: 1,000 images (10 masks x 10 alpha textures, so 100 keys) each acquire their
//   shared material and then release it, paired with a plain map counting the same keys up and down.
//   Each key keeps one holder outside the loop, as a screen keeps its other images, so the steady
//   state neither makes nor destroys materials. Target: at most 2x the map.
// - Mask push: 100 masks with 10 registered materials each push their rectangles and fades, paired
//   with setting the same four vectors (by property id) on the same materials directly. Target: at most 1.5x.
// Both report their steady-state heap allocations per iteration (target: none).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_world.h"
#include "allocation_counter.h"
#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "paired_allocations.h"
#include "paired_ratio.h"
#include "view/render/shader_name_id_cache.h"
#include "view/ui/gui_material_data.h"
#include "view/ui/t_effect_utils.h"
#include "view/ui/t_pixel_mask.h"
#include "view/view_exports.h"

namespace {

using Vantor::View::GUIMaterialData;
using Vantor::View::TEffectUtils;
using Vantor::View::TPixelMask;

constexpr int kMasks = 10, kAlphaTextures = 10, kImages = 1000;

class MaskScreen {
 public:
  explicit MaskScreen(int masks) : world_(vantor_bench::QuietScreenSettings()) {
    Vantor::View::RegisterViewExports();
    canvas_ = engine::RectTransform::CreateObject(world_, "Canvas")->AddComponent<engine::Canvas>();
    for (int i = 0; i < masks; ++i) {
      engine::SceneObject* object = engine::RectTransform::CreateObject(world_, "mask", canvas_->GetTransform());
      engine::RectTransform::Of(object)->SetSizeDelta({100.0f + i, 80.0f});
      masks_.push_back(object->AddComponent<TPixelMask>());
    }
    for (int i = 0; i < kAlphaTextures; ++i) {
      engine::TextureData data{4, 4, std::vector<std::uint8_t>(64, 255)};
      alpha_.push_back(engine::AssetStore::Instance().Adopt(std::make_unique<engine::Texture2D>("alpha", std::move(data))));
    }
    owner_ = world_.CreateObject("owner");
    world_.RunFrame(1.0 / 30.0);
  }
  ~MaskScreen() {
    for (auto* texture : alpha_) engine::AssetStore::Instance().Destroy(texture);
  }

  engine::World world_;
  engine::Canvas* canvas_ = nullptr;
  std::vector<TPixelMask*> masks_;
  std::vector<engine::Texture2D*> alpha_;
  engine::SceneObject* owner_ = nullptr;
};

// Runs both sides once to grow their buffers, then in pairs; counts the measured side's allocations.
template <class Anchor, class Measured>
void RunPaired(benchmark::State& state, Anchor& anchor, Measured& measured, const char* anchorName,
               const char* measuredName, int items) {
  anchor();
  measured();
  vantor_bench::RunPairsCountingAllocations(
      state, {.anchor = anchorName, .measured = measuredName, .itemsPerIteration = static_cast<double>(items)}, anchor,
      measured);
}

void BM_SharedMaterials1000ImagesVsCountingMap(benchmark::State& state) {
  MaskScreen screen(kMasks);
  std::vector<std::shared_ptr<GUIMaterialData>> holders, acquired(kImages);
  for (int m = 0; m < kMasks; ++m)
    for (int a = 0; a < kAlphaTextures; ++a)
      holders.push_back(TEffectUtils::GetGraphicMaterial(screen.owner_, screen.alpha_[a], screen.masks_[m], nullptr));
  std::unordered_map<std::string, int> counts;
  for (const auto& holder : holders) counts[holder->id] = 1;
  std::vector<std::string> keys(kImages);
  auto acquireAll = [&] {
    for (int i = 0; i < kImages; ++i)
      acquired[i] = TEffectUtils::GetGraphicMaterial(screen.owner_, screen.alpha_[i % kAlphaTextures],
                                                     screen.masks_[(i / kAlphaTextures) % kMasks], nullptr);
    for (int i = 0; i < kImages; ++i) TEffectUtils::ClearMaterial(screen.owner_, acquired[i]);
  };
  // The same keys made from the same ids, counted up and then down.
  auto countAll = [&] {
    for (int i = 0; i < kImages; ++i) {
      std::string& key = keys[i];
      key.clear();
      key += std::to_string(screen.alpha_[i % kAlphaTextures]->GetInstanceID());
      key += '_';
      key += std::to_string(screen.masks_[(i / kAlphaTextures) % kMasks]->GetInstanceID());
      key += "_0";
      ++counts[key];
    }
    for (int i = 0; i < kImages; ++i)
      if (--counts[keys[i]] == 0) counts.erase(keys[i]);
  };
  RunPaired(state, countAll, acquireAll, "map", "shared_materials", kImages);
  for (const auto& holder : holders) TEffectUtils::ClearMaterial(screen.owner_, holder);
}
BENCHMARK(BM_SharedMaterials1000ImagesVsCountingMap)->Unit(benchmark::kMicrosecond);

void BM_MaskPush100MasksVsDirectVectors(benchmark::State& state) {
  constexpr int kPushMasks = 100, kMaterialsPerMask = 10;
  MaskScreen screen(kPushMasks);
  std::vector<std::shared_ptr<GUIMaterialData>> held;
  std::vector<engine::Material*> direct;
  for (int m = 0; m < kPushMasks; ++m)
    for (int a = 0; a < kMaterialsPerMask; ++a) {
      auto data = TEffectUtils::GetGraphicMaterial(screen.owner_, screen.alpha_[a], screen.masks_[m], nullptr);
      screen.masks_[m]->HandleMat(data);
      held.push_back(data);
      direct.push_back(data->mat.Get());
    }
  auto pushAll = [&] {
    for (TPixelMask* mask : screen.masks_) mask->UpdateRect();
  };
  const engine::Vector4 rect{1, 2, 3, 4}, fade{0, 0, 1, 1}, power{2, 2, 2, 2};
  auto setDirect = [&] {
    for (engine::Material* mat : direct) {
      mat->SetVector(ShaderNameIDCache::_MaskRect, rect);
      mat->SetVector(ShaderNameIDCache::_ClipingRect, rect);
      mat->SetVector(ShaderNameIDCache::_Fade, fade);
      mat->SetVector(ShaderNameIDCache::_FadePower, power);
    }
  };
  RunPaired(state, setDirect, pushAll, "direct", "mask_push", kPushMasks * kMaterialsPerMask);
  for (std::size_t i = 0; i < held.size(); ++i) TEffectUtils::ClearMaterial(screen.owner_, held[i]);
}
BENCHMARK(BM_MaskPush100MasksVsDirectVectors)->Unit(benchmark::kMicrosecond);

}  // namespace
