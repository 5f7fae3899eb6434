// Engine core costs: per-frame dispatch of components against a plain virtual-call loop over the same
// objects (also back to back in every iteration, with their time ratio), routines waiting on scaled
// seconds, and handle dereference.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_world.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "paired_ratio.h"

namespace vantor_bench {

// The same small piece of work, reached as the engine's Update or as a plain virtual call. In the
// unnamed namespace the compiler proves that nothing overrides Tick and inlines it into the plain loop,
// which then makes no call at all while the frame makes one per component; declared here, it may still
// guess the target (a compare with the vtable's entry), and out of line the guess ends in a call as the
// frame's does.
class Ticker : public engine::Component {
 public:
  [[gnu::noinline]] virtual void Tick() { Work(); }
  std::uint64_t value = 0;

 protected:
  void Update() override { Work(); }

 private:
  void Work() { value = value * 31 + 7; }
};

}  // namespace vantor_bench

namespace {

using vantor_bench::Ticker;

constexpr int kCount = 10'000;
constexpr double kStep = 1.0 / 30.0;

class Idle : public engine::Component {};

void SetCounterPer(benchmark::State& state, const char* name, double itemsPerIteration) {
  // Seconds per item, printed with an SI prefix (e.g. "2.1n" = 2.1 ns).
  state.counters[name] = benchmark::Counter(static_cast<double>(state.iterations()) * itemsPerIteration,
                                            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct TickerWorld {
  TickerWorld() : world(vantor_bench::QuietSettings()) {
    tickers.reserve(kCount);
    for (int i = 0; i < kCount; ++i) tickers.push_back(world.CreateObject("t")->AddComponent<Ticker>());
    world.RunFrame(kStep);  // Start them all; from here a frame is the steady state
  }
  engine::World world;
  std::vector<Ticker*> tickers;
};

void BM_FrameDispatch10kComponents(benchmark::State& state) {
  TickerWorld scene;
  for (auto _ : state) scene.world.RunFrame(kStep);
  SetCounterPer(state, "per_component", kCount);
}
BENCHMARK(BM_FrameDispatch10kComponents);

void BM_PlainVirtualLoop10kComponents(benchmark::State& state) {
  TickerWorld scene;
  for (auto _ : state) {
    for (Ticker* ticker : scene.tickers) ticker->Tick();
    benchmark::ClobberMemory();
  }
  SetCounterPer(state, "per_component", kCount);
}
BENCHMARK(BM_PlainVirtualLoop10kComponents);

// A frame against the plain loop over the same components, kRounds of each per iteration; time_ratio
// is frame / plain loop.
void BM_FrameDispatchAgainstPlainLoop(benchmark::State& state) {
  constexpr int kRounds = 32;
  TickerWorld scene;
  vantor_bench::RunPairs(
      state, {.anchor = "plain", .measured = "frame", .itemsPerIteration = kRounds * kCount},
      [&] {
        for (int r = 0; r < kRounds; ++r) {
          for (Ticker* ticker : scene.tickers) ticker->Tick();
          benchmark::ClobberMemory();
        }
      },
      [&] {
        for (int r = 0; r < kRounds; ++r) scene.world.RunFrame(kStep);
      });
  state.SetLabel("per second: component calls");
}
BENCHMARK(BM_FrameDispatchAgainstPlainLoop)->Iterations(300)->Unit(benchmark::kMillisecond);

// Components without per-frame hooks cost nothing per frame once the first frame has dropped them.
void BM_FrameWith10kIdleComponents(benchmark::State& state) {
  engine::World world(vantor_bench::QuietSettings());
  for (int i = 0; i < kCount; ++i) world.CreateObject("idle")->AddComponent<Idle>();
  world.RunFrame(kStep);
  for (auto _ : state) world.RunFrame(kStep);
  SetCounterPer(state, "per_component", kCount);
}
BENCHMARK(BM_FrameWith10kIdleComponents);

engine::Routine SleepForever(float seconds) {
  while (true) co_await engine::WaitForSeconds{seconds};
}

engine::Routine NextFrameForever() {
  while (true) co_await engine::NextFrame{};
}

// 10,000 routines each waiting on 1 s of scaled time, started at staggered moments: each frame wakes
// about 1/30 of them.
void BM_Frame10kRoutinesWaitingSeconds(benchmark::State& state) {
  engine::World world(vantor_bench::QuietSettings());
  Idle* host = world.CreateObject("host")->AddComponent<Idle>();
  for (int i = 0; i < kCount; ++i) {
    host->StartRoutine(SleepForever(1.0f));
    if (i % (kCount / 30) == 0) world.RunFrame(kStep);
  }
  for (auto _ : state) world.RunFrame(kStep);
  SetCounterPer(state, "per_routine", kCount);
}
BENCHMARK(BM_Frame10kRoutinesWaitingSeconds);

// 10,000 routines resumed every frame.
void BM_Frame10kRoutinesEveryFrame(benchmark::State& state) {
  engine::World world(vantor_bench::QuietSettings());
  Idle* host = world.CreateObject("host")->AddComponent<Idle>();
  for (int i = 0; i < kCount; ++i) host->StartRoutine(NextFrameForever());
  for (auto _ : state) world.RunFrame(kStep);
  SetCounterPer(state, "per_routine", kCount);
}
BENCHMARK(BM_Frame10kRoutinesEveryFrame);

void BM_RefDereference(benchmark::State& state) {
  engine::World world(vantor_bench::QuietSettings());
  std::vector<engine::Ref<Ticker>> refs;
  for (int i = 0; i < kCount; ++i) refs.emplace_back(world.CreateObject("t")->AddComponent<Ticker>());
  for (auto _ : state) {
    for (const auto& ref : refs) {
      Ticker* ticker = ref.Get();
      benchmark::DoNotOptimize(ticker);
    }
  }
  SetCounterPer(state, "per_deref", kCount);
}
BENCHMARK(BM_RefDereference);

}  // namespace
