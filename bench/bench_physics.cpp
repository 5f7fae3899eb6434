// Physics::Raycast over 1,000 boxes against a flat loop of the same ray-box tests, paired. The boxes are
// turned and scaled at random places; each iteration casts 64 rays. The flat loop holds each box's
// world-to-local matrix and extent in plain arrays and runs the same slab test (CastAgainstBox),
// keeping the nearest hit. Target: at most 1.5x the flat loop.

#include <benchmark/benchmark.h>

#include <limits>
#include <optional>
#include <vector>

#include "bench_world.h"
#include "engine/core/engine_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "paired_ratio.h"

namespace {

using engine::Vector3;

constexpr int kBoxes = 1000, kRays = 64;

struct FlatBox {
  engine::Matrix4x4 worldToLocal;
  Vector3 min, max;
};

float FlatNearest(const std::vector<FlatBox>& boxes, const engine::Ray& ray) {
  float best = std::numeric_limits<float>::infinity();
  for (const FlatBox& box : boxes) {
    const auto hit = engine::CastAgainstBox(box.worldToLocal.MultiplyPoint3x4(ray.origin),
                                            box.worldToLocal.MultiplyVector(ray.direction), box.min, box.max, best);
    if (hit) best = hit->distance;
  }
  return best;
}

void BM_Raycast1000BoxesVsFlatLoop(benchmark::State& state) {
  engine::RegisterEngineTypes();
  engine::World world(vantor_bench::QuietSettings());
  engine::Random random(20);
  std::vector<FlatBox> flat;
  for (int i = 0; i < kBoxes; ++i) {
    engine::SceneObject* o = world.CreateObject("box");
    auto* t = o->GetTransform();
    t->SetPosition({random.Range(-50.0f, 50.0f), random.Range(-50.0f, 50.0f), random.Range(0.0f, 100.0f)});
    t->SetRotation(engine::Quaternion::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0));
    t->SetLocalScale({random.Range(0.5f, 3.0f), random.Range(0.5f, 3.0f), random.Range(0.5f, 3.0f)});
    auto* box = o->AddComponent<engine::BoxCollider>();
    flat.push_back({t->GetWorldToLocalMatrix(), box->center - box->size * 0.5f, box->center + box->size * 0.5f});
  }
  std::vector<engine::Ray> rays;
  for (int i = 0; i < kRays; ++i)
    rays.emplace_back(Vector3(random.Range(-40.0f, 40.0f), random.Range(-40.0f, 40.0f), -10.0f),
                      Vector3(random.Range(-0.2f, 0.2f), random.Range(-0.2f, 0.2f), 1.0f));
  vantor_bench::PairedTimes times;
  for (auto _ : state) {
    float flatSum = 0, castSum = 0;
    const double anchor = vantor_bench::WallSeconds([&] {
      for (const auto& ray : rays) flatSum += FlatNearest(flat, ray) < 1e30f ? 1.0f : 0.0f;
    });
    const double measured = vantor_bench::WallSeconds([&] {
      for (const auto& ray : rays) castSum += engine::Physics::Raycast(ray) ? 1.0f : 0.0f;
    });
    benchmark::DoNotOptimize(flatSum);
    benchmark::DoNotOptimize(castSum);
    if (flatSum != castSum) state.SkipWithError("the cast and the flat loop disagree");
    times.Add(anchor, measured);
  }
  times.Report(state, "flat", "raycast", kBoxes * kRays);
}
BENCHMARK(BM_Raycast1000BoxesVsFlatLoop)->Unit(benchmark::kMillisecond);

}  // namespace
