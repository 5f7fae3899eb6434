// The loader against the work it replaces.
//
// Queue: 2,000 requests over 300 bundles on disk (60 shared bundles that the other 240 depend on,
// 6 text assets each, in three sets: assets of 2, 8 and 32 KiB; requests spread over bundles and
// assets, so many join a running load or hit the cache), queued at once and served by the per-frame
// pass on the virtual clock, frames back to back.
// Reported: frames used, the worst frame (which holds the loader's pass) in budget units of 25 ms,
// the time spent in frames that only waited for the content worker, and the total time against
// opening the same bundles (dependencies first) and loading the same assets in a tight loop on the
// main thread, also as a ratio measured in pairs: warm (after the first pass) and cold (the process's
// first loader pass, which must then be the run's first loader benchmark), with the process's CPU
// time (the content worker's too) against the tight loop's; and the warm pairs again with the
// requests queued 100 at a time, which shows what holding the whole queue costs.
//
// HTTP: 100 MiB over loopback from the test peer, through the loader's HTTP request (the frame loop
// polls it), against libcurl's easy interface in this process fetching the same body into memory
// (one connection each), also as a throughput ratio measured in pairs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/core/world.h"
#include "allocation_counter.h"
#include "curl_anchor.h"
#include "foundation/files/cutils.h"
#include "http_peer.h"
#include "index_packer.h"
#include "loader/cache_manager.h"
#include "loader/count_manager.h"
#include "loader/loader_exports.h"
#include "loader/manifest_manager.h"
#include "loader/resources_loader.h"
#include "paired_ratio.h"

namespace {

namespace fs = std::filesystem;
using namespace Vantor::Loader;
using Clock = std::chrono::steady_clock;

constexpr int kSharedBundles = 60;
constexpr int kLeafBundles = 240;
constexpr int kAssetsPerBundle = 6;
constexpr int kRequests = 2000;

// The run's content folder, removed when the run ends (the large set alone is some 60 MB).
fs::path Root() {
  struct Folder {
    fs::path path = fs::temp_directory_path() / ("vantor_bench_loader_" + std::to_string(::getpid()));
    ~Folder() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  };
  static Folder folder;
  return folder.path;
}

engine::World& TheWorld() {
  static engine::World* world = [] {
    RegisterLoaderExports();
    fs::remove_all(Root());
    engine::WorldSettings s;
    s.facts.persistentDataPath = (Root() / "data").string();
    s.facts.appContentPath = (Root() / "app").string();
    s.facts.temporaryCachePath = (Root() / "cache").string();
    return new engine::World(s);
  }();
  return *world;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// CPU time of the whole process (every thread, the content worker's too), in milliseconds.
double ProcessCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The fastest repetition: on a shared machine the other aggregates carry the neighbours' load.
double Fastest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }

struct Content {
  std::vector<std::string> bundles;                  // shared first, then leaves
  std::vector<std::vector<std::size_t>> dependencies;  // per bundle, as indices into bundles
  std::vector<std::pair<int, int>> requests;         // (bundle, asset)
  fs::path folder;
};

std::string AssetName(int asset) { return "asset" + std::to_string(asset); }

// One set of bundles whose assets are assetKiB each, under its own folder of the content root.
Content MakeContent(int assetKiB) {
  Content c;
  c.folder = Vantor::Utils::CUtils::realUncompressStreamingAssetsPath();
  const std::string set = "kib" + std::to_string(assetKiB) + "/";
  std::mt19937 random(7);
  const std::string payload(static_cast<std::size_t>(assetKiB) * 1024, 'p');
  for (int i = 0; i < kSharedBundles + kLeafBundles; ++i) {
    const bool shared = i < kSharedBundles;
    std::string name = set + (shared ? "shared/s" : "leaf/l") + std::to_string(i) + ".u3d";
    std::vector<std::size_t> deps;
    if (!shared) {
      deps.push_back(random() % kSharedBundles);
      const std::size_t second = random() % kSharedBundles;
      if (second != deps[0]) deps.push_back(second);
    }
    engine::BundleWriter w(name);
    for (std::size_t d : deps) w.AddDependency(c.bundles[d]);
    for (int a = 0; a < kAssetsPerBundle; ++a) w.AddAsset(engine::AssetType::Text, AssetName(a), {payload.begin(), payload.end()});
    w.WriteFile(c.folder / name);
    c.bundles.push_back(name);
    c.dependencies.push_back(deps);
  }
  for (int r = 0; r < kRequests; ++r) {
    c.requests.emplace_back(static_cast<int>(random() % c.bundles.size()), static_cast<int>(random() % kAssetsPerBundle));
  }
  return c;
}

// Small assets show the loader's own cost per request; larger ones are closer to game content
// (textures, clips, atlases). The middle size shows where the two costs meet.
constexpr int kSmallAssetKiB = 2;
constexpr int kMiddleAssetKiB = 8;
constexpr int kLargeAssetKiB = 32;
constexpr int kAssetKiBs[] = {kSmallAssetKiB, kMiddleAssetKiB, kLargeAssetKiB};

const Content& TheContent(int assetKiB) {
  static const std::vector<Content> sets = [] {
    TheWorld();
    std::vector<Content> made;
    for (int kib : kAssetKiBs) made.push_back(MakeContent(kib));
    vantor_pack::IndexOptions options;
    options.crc32 = 1;
    vantor_pack::WriteIndexBundle(vantor_pack::ScanBundles(made.front().folder, options), options,
                                  fs::path(Vantor::Utils::CUtils::realStreamingAssetsPath()) /
                                      Vantor::Utils::CUtils::GetRightFileName("filemanifest.u3d"));
    ManifestManager::LoadFileManifest({});
    ::sync();  // written back now rather than during the timed runs
    return made;
  }();
  const auto found = std::find(std::begin(kAssetKiBs), std::end(kAssetKiBs), assetKiB);
  return sets.at(static_cast<std::size_t>(found - std::begin(kAssetKiBs)));
}

// Heap allocations of the timed part (both threads), per request.
double PerRequest(std::uint64_t allocations, const benchmark::State& state) {
  return static_cast<double>(allocations) / static_cast<double>(state.iterations()) / kRequests;
}

void UnloadEverything() {
  CacheManager::ClearAll();
  for (engine::Bundle* b : engine::Bundle::AllOpen()) b->Unload(true);
}

// One pass of the loader over the whole queue: every request queued at once, then frames back to back
// until all have called back.
struct LoaderRun {
  double ms = 0;
  double cpuMs = 0;  // of the process
  double worstFrameMs = 0;
  double waitMs = 0;  // in frames that changed nothing the loader reports: it polled the worker's work
  std::int64_t frames = 0;
  int failures = 0;
  std::uint64_t allocations = 0;
};

// What a loader pass can change; a frame that changes none of it only polled running operations.
struct Progress {
  int done, loading, bundleOps, queuedBundleOps, ops;
  bool operator==(const Progress&) const = default;
};

Progress ProgressOf(int done) {
  return {done, ResourcesLoader::LoadingTaskCount(), ResourcesLoader::RunningBundleOperationCount(),
          ResourcesLoader::QueuedBundleOperationCount(), ResourcesLoader::RunningOperationCount()};
}

// `batch`: how many requests are queued at a time; each batch is queued once the one before it has
// called back (the whole queue at once by default).
LoaderRun RunLoader(const Content& content, engine::World& world, std::size_t batch = kRequests) {
  LoaderRun run;
  const std::uint64_t before = vantor_bench::AllocationCount();
  const double cpuStart = ProcessCpuMs();
  const auto start = Clock::now();
  int done = 0;
  // Frames back to back until `target` requests have called back. One clock read per frame: the end
  // of one frame starts the next.
  auto runFramesUntil = [&](int target) {
    auto frameStart = Clock::now();
    Progress last = ProgressOf(done);
    while (done < target) {
      world.RunFrame(1.0 / 30.0);
      const auto frameEnd = Clock::now();
      const double frameMs = Ms(frameEnd - frameStart);
      run.worstFrameMs = std::max(run.worstFrameMs, frameMs);
      const Progress after = ProgressOf(done);
      if (after == last) run.waitMs += frameMs;
      last = after;
      frameStart = frameEnd;
      ++run.frames;
    }
  };
  for (std::size_t i = 0; i < content.requests.size(); ++i) {
    if (i > 0 && i % batch == 0) runFramesUntil(static_cast<int>(i));
    const auto& [bundle, asset] = content.requests[i];
    ResourcesLoader::LoadAsset(content.bundles[static_cast<std::size_t>(bundle)], AssetName(asset),
                               &CacheManager::Typeof_Object(), [&done](CRequest*) { ++done; },
                               [&done, &run](CRequest*) {
                                 ++done;
                                 ++run.failures;
                               },
                               static_cast<int>(i % 4));
  }
  runFramesUntil(kRequests);
  run.ms = Ms(Clock::now() - start);
  run.cpuMs = ProcessCpuMs() - cpuStart;
  run.allocations = vantor_bench::AllocationCount() - before;
  return run;
}

// The same bundles (dependencies first) and assets, opened and loaded at once on this thread.
struct TightRun {
  double ms = 0;
  double cpuMs = 0;  // of the process
  std::size_t loaded = 0;
  std::uint64_t allocations = 0;
};

TightRun RunTightLoop(const Content& content) {
  TightRun run;
  const std::uint64_t before = vantor_bench::AllocationCount();
  const double cpuStart = ProcessCpuMs();
  const auto start = Clock::now();
  std::vector<engine::Bundle*> open(content.bundles.size(), nullptr);
  std::function<engine::Bundle*(std::size_t)> ensure = [&](std::size_t index) {
    if (!open[index]) {
      for (std::size_t dep : content.dependencies[index]) ensure(dep);
      open[index] = engine::Bundle::OpenFile(content.folder / content.bundles[index]);
    }
    return open[index];
  };
  for (const auto& [bundle, asset] : content.requests) {
    if (ensure(static_cast<std::size_t>(bundle))->LoadAsset(AssetName(asset))) ++run.loaded;
  }
  run.ms = Ms(Clock::now() - start);
  run.cpuMs = ProcessCpuMs() - cpuStart;
  run.allocations = vantor_bench::AllocationCount() - before;
  return run;
}

// Back to a cold loader: nothing cached, nothing open.
void Settle(engine::World& world) {
  while (!ResourcesLoader::IsIdle()) world.RunFrame(1.0 / 30.0);
  UnloadEverything();
}

// The ratio of one pair of runs, and how many cores' worth of CPU the loader's run used.
struct PairFigures {
  vantor_bench::PairedTimes times;
  std::vector<double> cpuRatios, loaderCores, waitMs;

  void Add(const TightRun& tight, const LoaderRun& loader) {
    times.Add(tight.ms / 1000.0, loader.ms / 1000.0);
    cpuRatios.push_back(loader.cpuMs / tight.cpuMs);
    loaderCores.push_back(loader.cpuMs / loader.ms);
    waitMs.push_back(loader.waitMs);
  }
  // time_ratio and both times (see PairedTimes); cpu_ratio: the process's CPU time during the loader's
  // run over that during the tight loop's; loader_cores: the loader's CPU time over its wall time.
  void Report(benchmark::State& state) const {
    times.Report(state, "tight", "loader");
    state.counters["cpu_ratio"] = vantor_bench::Median(cpuRatios);
    state.counters["loader_cores"] = vantor_bench::Median(loaderCores);
    state.counters["loader_wait_ms"] = vantor_bench::Median(waitMs);
  }
};

bool gLoaderHasRun = false;

// Each iteration: the tight loop, then the loader, on the same content, back to back; the loader's time
// is the iteration's.
void RunPairs(benchmark::State& state, const Content& content, engine::World& world,
              std::size_t batch = kRequests) {
  PairFigures figures;
  for (auto _ : state) {
    const TightRun tight = RunTightLoop(content);
    Settle(world);
    const LoaderRun loader = RunLoader(content, world, batch);
    Settle(world);
    gLoaderHasRun = true;
    state.SetIterationTime(loader.ms / 1000.0);
    figures.Add(tight, loader);
  }
  figures.Report(state);
}

// The cold first pass: the process's first loader run (nothing pooled or grown yet) against the
// tight loop's first run over the same content, once. Meaningful only as the first loader benchmark
// of the run, so it refuses to run after another.
void BM_LoaderColdFirstPass(benchmark::State& state) {
  const Content& content = TheContent(kSmallAssetKiB);
  engine::World& world = TheWorld();
  if (gLoaderHasRun) {
    state.SkipWithError("the cold first pass must be the first loader benchmark of the run");
    return;
  }
  ResourcesLoader::Initialize();
  RunPairs(state, content, world);
}
BENCHMARK(BM_LoaderColdFirstPass)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Arguments: ResourcesLoader::asyncSize (0, the default: every bundle opens on the content worker;
// larger than the bundles: they open at once, as the setting intends for small bundles) and the
// size of each asset in KiB.
void BM_Loader2000Requests(benchmark::State& state) {
  const Content& content = TheContent(static_cast<int>(state.range(1)));
  engine::World& world = TheWorld();
  ResourcesLoader::Initialize();
  ResourcesLoader::asyncSize = static_cast<std::uint32_t>(state.range(0));
  LoaderRun total;
  for (auto _ : state) {
    const LoaderRun run = RunLoader(content, world);
    gLoaderHasRun = true;
    state.SetIterationTime(run.ms / 1000.0);
    total.worstFrameMs = std::max(total.worstFrameMs, run.worstFrameMs);
    total.waitMs += run.waitMs;
    total.frames += run.frames;
    total.failures += run.failures;
    total.allocations += run.allocations;
    Settle(world);
  }
  state.counters["frames"] = static_cast<double>(total.frames) / static_cast<double>(state.iterations());
  state.counters["worst_frame_ms"] = total.worstFrameMs;
  state.counters["wait_ms"] = total.waitMs / static_cast<double>(state.iterations());
  state.counters["worst_frame_budget_units"] = total.worstFrameMs / ResourcesLoader::BundleLoadBreakMilliSeconds;
  state.counters["failures"] = total.failures;
  state.counters["allocs_per_request"] = PerRequest(total.allocations, state);
  ResourcesLoader::asyncSize = 0;
}
// The loader's cases: each content set with its bundles opened on the worker and at once.
void LoaderCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"asyncSize", "assetKiB"})
      ->Args({0, kSmallAssetKiB})
      ->Args({65536, kSmallAssetKiB})
      ->Args({0, kLargeAssetKiB})
      ->Args({1 << 20, kLargeAssetKiB});
}
BENCHMARK(BM_Loader2000Requests)
    ->Apply(LoaderCases)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->ComputeStatistics("min", Fastest);

// Argument: the size of each asset in KiB.
void BM_TightLoop2000Requests(benchmark::State& state) {
  const Content& content = TheContent(static_cast<int>(state.range(0)));
  engine::World& world = TheWorld();
  std::size_t loaded = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const TightRun run = RunTightLoop(content);
    state.SetIterationTime(run.ms / 1000.0);
    loaded += run.loaded;
    allocations += run.allocations;
    Settle(world);
  }
  benchmark::DoNotOptimize(loaded);
  state.counters["allocs_per_request"] = PerRequest(allocations, state);
}
BENCHMARK(BM_TightLoop2000Requests)
    ->ArgName("assetKiB")
    ->Arg(kSmallAssetKiB)
    ->Arg(kLargeAssetKiB)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->ComputeStatistics("min", Fastest);

// The ratio itself, measured in pairs (warm: after the first pass): each iteration runs the tight loop
// and then the loader on the same content, back to back. Reported as PairFigures says, medians over
// the iterations.
// The warm pairs on a fresh loader with the given asyncSize, set back to the default afterwards.
void RunWarmPairs(benchmark::State& state, int assetKiB, std::int64_t asyncSize, std::size_t batch = kRequests) {
  const Content& content = TheContent(assetKiB);
  engine::World& world = TheWorld();
  ResourcesLoader::Initialize();
  ResourcesLoader::asyncSize = static_cast<std::uint32_t>(asyncSize);
  RunPairs(state, content, world, batch);
  ResourcesLoader::asyncSize = 0;
}

void BM_LoaderAgainstTightLoop(benchmark::State& state) {
  RunWarmPairs(state, static_cast<int>(state.range(1)), state.range(0));
}
// The paired cases add the middle size, where the ratio crosses its target.
void PairedCases(benchmark::internal::Benchmark* b) {
  LoaderCases(b);
  b->Args({0, kMiddleAssetKiB})->Args({65536, kMiddleAssetKiB});
}
BENCHMARK(BM_LoaderAgainstTightLoop)
    ->Apply(PairedCases)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

// The same pairs with the requests queued 100 at a time, each batch once the one before has called
// back: the loader's per-request state of a whole queue of 2,000 (requests, groups, their buffers)
// outgrows the core's cache and is read back cold at its turn, which the tight loop, holding no queue,
// never pays. This line shows how much of the ratio above is that.
void BM_LoaderInBatchesAgainstTightLoop(benchmark::State& state) {
  RunWarmPairs(state, kSmallAssetKiB, state.range(0), static_cast<std::size_t>(state.range(1)));
}
BENCHMARK(BM_LoaderInBatchesAgainstTightLoop)
    ->ArgNames({"asyncSize", "batch"})
    ->Args({0, 100})
    ->Args({65536, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

// ---- HTTP ----

constexpr std::size_t kBodyBytes = 100u << 20;

vantor::peer::HttpPeer& ThePeer() {
  static vantor::peer::HttpPeer* peer = [] {
    auto* p = new vantor::peer::HttpPeer(vantor::peer::HttpPeerOptions{.recordBodies = false});
    p->SetBody("/big.bin", std::string(kBodyBytes, 'b'));
    return p;
  }();
  return *peer;
}

// One download of the body through the loader's HTTP request, the frame loop polling it; returns the
// bytes received.
std::size_t DownloadThroughLoader(engine::World& world, const std::string& url) {
  bool done = false;
  std::size_t received = 0;
  ResourcesLoader::HttpRequest(url, {}, &CacheManager::Typeof_Bytes,
                               [&](CRequest* r) {
                                 received = r->data.AsString().size();
                                 done = true;
                               },
                               [&](CRequest*) { done = true; }, nullptr);
  while (!done) {
    world.RunFrame(1.0 / 30.0);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return received;
}

// The anchor: the same body through libcurl's easy interface, into memory as the loader keeps it.
bool DownloadWithCurl() {
  static std::string body;
  return vantor_bench::CurlEasyGet(ThePeer().Url("/big.bin"), body) && body.size() == kBodyBytes;
}

void BM_Http100MiBThroughLoader(benchmark::State& state) {
  engine::World& world = TheWorld();
  ResourcesLoader::Initialize();
  const std::string url = ThePeer().Url("/big.bin");
  std::size_t received = 0;
  for (auto _ : state) received = DownloadThroughLoader(world, url);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBodyBytes));
  state.counters["received_MiB"] = static_cast<double>(received) / (1 << 20);
  state.SetLabel("one connection, wall time");
}
BENCHMARK(BM_Http100MiBThroughLoader)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Http100MiBCurlEasy(benchmark::State& state) {
  ThePeer();
  for (auto _ : state) {
    if (!DownloadWithCurl()) state.SkipWithError("curl failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBodyBytes));
  state.SetLabel("one connection, wall time");
}
BENCHMARK(BM_Http100MiBCurlEasy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The throughput ratio in pairs, for the same reason as the queue's: each iteration downloads with
// libcurl and then through the loader. Reported: the median of loader throughput / libcurl throughput
// and the medians of both times.
void BM_Http100MiBLoaderAgainstCurl(benchmark::State& state) {
  engine::World& world = TheWorld();
  ResourcesLoader::Initialize();
  const std::string url = ThePeer().Url("/big.bin");
  vantor_bench::PairedTimes times(vantor_bench::RatioOf::Throughput);
  for (auto _ : state) {
    bool curlOk = false;
    std::size_t received = 0;
    const double curl = vantor_bench::WallSeconds([&] { curlOk = DownloadWithCurl(); });
    const double loader = vantor_bench::WallSeconds([&] { received = DownloadThroughLoader(world, url); });
    if (!curlOk) {
      state.SkipWithError("curl failed");
      break;
    }
    if (received != kBodyBytes) {
      state.SkipWithError("the loader's download came back short");
      break;
    }
    state.SetIterationTime(loader);
    times.Add(curl, loader);
  }
  times.Report(state, "curl", "loader");
  state.SetLabel("one connection each, wall time");
}
BENCHMARK(BM_Http100MiBLoaderAgainstCurl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

}  // namespace
