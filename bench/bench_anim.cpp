// 10,000 looping ping-pong ScaleAnimations (default curve, 1 s each way) stepped by one World frame,
// paired with a plain loop that does the same work on the same transforms: advance a position, turn
// at the ends, evaluate the curve, lerp the scale and write it. Target: at most 2x the plain loop, and
// no heap allocation per frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench_world.h"
#include "allocation_counter.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "paired_allocations.h"
#include "paired_ratio.h"
#include "view/render/anim_scale.h"
#include "view/view_exports.h"

namespace {

constexpr double kStep = 1.0 / 30.0;
constexpr int kTweens = 10000;

// The plain loop's own state for one transform.
struct PlainTween {
  engine::Transform* transform;
  float position = 0;
  bool forward = true;
};

class ScaleField {
 public:
  ScaleField() : world_(vantor_bench::QuietSettings()) {
    Vantor::View::RegisterViewExports();
    for (int i = 0; i < kTweens; ++i) {
      engine::SceneObject* object = world_.CreateObject("T");
      auto* scale = object->AddComponent<Vantor::View::ScaleAnimation>();
      scale->tweenType = Vantor::View::TweenPlayType::PingPong;
      scale->isLoop = true;
      scale->Play();
      plain_.push_back({object->GetTransform()});
    }
    world_.RunFrame(kStep);  // starts every component
  }

  void Frame() { world_.RunFrame(kStep); }

  void PlainLoop() {
    const float dt = static_cast<float>(kStep);
    const engine::Vector3 from(0.5f, 0.5f, 0.5f), to(1, 1, 1);
    for (PlainTween& t : plain_) {
      if (t.forward && t.position >= 1.0f) {
        t.position = 1.0f;
        t.forward = false;
      } else if (!t.forward && t.position <= 0.0f) {
        t.position = 0.0f;
        t.forward = true;
      }
      const float v = curve_.Evaluate(t.position);
      t.transform->SetLocalScale(engine::Vector3(from.x * (1 - v) + to.x * v, from.y * (1 - v) + to.y * v,
                                                 from.z * (1 - v) + to.z * v));
      t.position += t.forward ? dt : -dt;
    }
    benchmark::ClobberMemory();
  }

 private:
  engine::World world_;
  engine::AnimationCurve curve_ = Vantor::View::TTweenAnimation::DefaultCurve();
  std::vector<PlainTween> plain_;
};

void BM_ScaleAnimations10000VsPlainLoop(benchmark::State& state) {
  ScaleField field;
  vantor_bench::RunPairsCountingAllocations(
      state,
      {.anchor = "plain_loop", .measured = "scale_tweens", .itemsPerIteration = kTweens, .allocations = "allocs_per_frame"},
      [&] { field.PlainLoop(); }, [&] { field.Frame(); });
}
BENCHMARK(BM_ScaleAnimations10000VsPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace
