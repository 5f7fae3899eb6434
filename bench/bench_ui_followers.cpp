// World-to-UI followers: 500 UIFollowObjects on a camera-space canvas, each following its own moving
// target, stepped once (each follower's per-frame step), paired with a flat loop doing the same two
// projections and the same position writes. Target: at most 2x the flat loop, no steady-state
// allocation.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench_world.h"
#include "allocation_counter.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "paired_allocations.h"
#include "paired_ratio.h"
#include "view/render/billboard_camera.h"
#include "view/ui/ui_follow_object.h"
#include "view/view_exports.h"

namespace {

using Vantor::View::UIFollowObject;

constexpr int kFollowers = 500;

// The object belongs to `world`, so the returned camera is usable only while that world lives.
engine::Camera* MakeCamera(engine::World& world, const char* name, const engine::Vector3& at) {
  engine::SceneObject* object = world.CreateObject(name);
  object->GetTransform()->SetPosition(at);
  return object->AddComponent<engine::Camera>();
}

void BM_UIFollowObject500VsFlatLoop(benchmark::State& state) {
  Vantor::View::RegisterViewExports();
  engine::World world(vantor_bench::QuietScreenSettings());
  engine::Camera* scene = MakeCamera(world, "scene", {0, 20, -30});
  engine::Camera* ui = MakeCamera(world, "ui", {1000, 0, -10});
  BillboardCamera::SetCurrentCamera(scene);
  auto* canvas = engine::RectTransform::CreateObject(world, "Canvas")->AddComponent<engine::Canvas>();
  canvas->SetWorldCamera(ui);
  canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);

  std::vector<engine::Transform*> targets, labels, flatTargets, flatLabels;
  std::vector<UIFollowObject*> followers;
  for (int i = 0; i < kFollowers; ++i) {
    // Lays the targets out 25 to a row over 20 rows: i = 60 gives fx = 10 and fz = 2, so that
    // target starts at (-2, 0, 2).
    const float fx = static_cast<float>(i % 25), fz = static_cast<float>(i / 25);
    // Each side gets its own targets at the same starting points, so neither side moves the
    // objects the other one reads.
    for (auto* list : {&targets, &flatTargets}) {
      list->push_back(world.CreateObject("target")->GetTransform());
      list->back()->SetPosition({fx - 12, 0, fz});
    }
    engine::SceneObject* label = engine::RectTransform::CreateObject(world, "label", canvas->GetTransform());
    followers.push_back(label->AddComponent<UIFollowObject>());
    followers.back()->SetTarget(targets.back());
    followers.back()->offset = {0, 1, 0};
    labels.push_back(label->GetTransform());
    // The flat labels hang under the same canvas as the followers, so both sides write positions
    // at the same hierarchy depth.
    flatLabels.push_back(engine::RectTransform::CreateObject(world, "flat", canvas->GetTransform())->GetTransform());
  }
  world.RunFrame(1.0 / 30.0);  // starts the followers

  float phase = 0;
  // Steps x by +0.02 until phase passes 1, then by -0.02 until it passes 2 and restarts. Both
  // sides share phase, so when they alternate each list takes about 50 steps out and 50 back, and
  // the targets stay within about one unit of their start.
  auto move = [&](std::vector<engine::Transform*>& list) {
    phase += 0.01f;
    for (engine::Transform* t : list) {
      engine::Vector3 p = t->GetPosition();
      p.x += phase > 1 ? -0.02f : 0.02f;
      t->SetPosition(p);
    }
    if (phase > 2) phase = 0;
  };
  auto follow = [&] {
    move(targets);
    // Calls the step directly instead of running a world frame, which keeps other frame work out
    // of the measurement.
    for (UIFollowObject* f : followers) f->Follow();
  };
  // Has to match the offset given to the followers above, or the two sides project different
  // points.
  const engine::Vector3 offset{0, 1, 0};
  auto flat = [&] {
    move(flatTargets);
    for (int i = 0; i < kFollowers; ++i) {
      const engine::Vector3 p = ui->ViewportToWorldPoint(scene->WorldToViewportPoint(flatTargets[i]->GetPosition() + offset));
      const engine::Vector3 current = flatLabels[i]->GetPosition();
      // Takes only x and y from the projection; the label keeps its own depth.
      flatLabels[i]->SetPosition({p.x, p.y, current.z});
    }
  };

  // One uncounted run of each side first, so that first-use growth stays out of the allocation
  // count.
  follow();
  flat();
  vantor_bench::RunPairsCountingAllocations(
      state, {.anchor = "flat", .measured = "followers", .itemsPerIteration = kFollowers}, flat, follow);
  // The current camera is set outside this world, so it is cleared before the world and its
  // cameras go away on return.
  BillboardCamera::SetCurrentCamera(nullptr);
}
BENCHMARK(BM_UIFollowObject500VsFlatLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
