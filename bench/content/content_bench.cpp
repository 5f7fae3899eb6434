// Loading and merging two 20,000-entry bundle indexes through the engine's data-asset path, against
// reading the same files and decoding their value trees raw (also back to back in every iteration,
// with their time ratio); GetAllDependencies over a 5,000-bundle graph; and a cache hit, which must
// allocate nothing (counted by the shared allocation counter).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/content/bundle_file.h"
#include "engine/content/bundle_writer.h"
#include "engine/core/world.h"
#include "index_packer.h"
#include "loader/bundle_ground_queue.h"
#include "loader/cache_manager.h"
#include "loader/c_request.h"
#include "loader/file_manifest.h"
#include "loader/loader_exports.h"
#include "loader/manifest_manager.h"

#include "allocation_counter.h"
#include "paired_ratio.h"

namespace {

namespace fs = std::filesystem;
using namespace Vantor::Loader;

// The run's folder (the index files and the World's folders), removed when the run ends.
fs::path Folder() {
  // The process id in the name keeps runs going at the same time out of each other's folder, so
  // one ending cannot delete the files another still reads.
  struct RunFolder {
    fs::path path = fs::temp_directory_path() / ("vantor_bench_content_" + std::to_string(::getpid()));
    ~RunFolder() {
      // Taking an error code keeps remove_all from throwing out of a destructor at exit; a folder
      // that can't be removed is simply left behind.
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  };
  static RunFolder folder;
  return folder.path;
}

// Built on the first call and shared by the benchmarks that need it. The world is held by a plain
// pointer and never deleted, so its destructor does not run among the static destructors at exit.
engine::World& TheWorld() {
  static engine::World* world = [] {
    RegisterLoaderExports();
    engine::WorldSettings s;
    s.facts.persistentDataPath = (Folder() / "data").string();
    s.facts.appContentPath = (Folder() / "app").string();
    return new engine::World(s);
  }();
  return *world;
}

// Writes an index once per name. An existing file is returned whatever the version and offset, so
// a name must go with the same arguments everywhere: "a.u3d" with 1 and 0, "b.u3d" with 2 and
// 10000.
fs::path IndexFile(const std::string& name, int version, int offset) {
  fs::path file = Folder() / name;
  if (fs::exists(file)) return file;
  std::vector<vantor_pack::IndexEntry> entries;
  entries.reserve(20000);
  for (int i = 0; i < 20000; ++i) {
    vantor_pack::IndexEntry e;
    // With offsets 0 and 10000 the two indexes hold names 0 to 19999 and 10000 to 29999, so a
    // merge meets 10,000 names present in both and 10,000 new ones.
    e.abName = "bundles/" + std::to_string(i + offset) + ".u3d";
    // The product is unsigned and wraps. A name in both indexes gets a different checksum in each:
    // bundle 10000 has 1459720720 in the first and 10000 in the second.
    e.crc32 = static_cast<std::uint32_t>(i * 2654435761u + offset);
    e.size = 1000 + i;
    e.priority = i % 300000;
    // Each entry depends on the one at half its position in the same index, which forms a binary
    // tree: 5 needs 2, 2 needs 1, 1 needs 0, and 0 needs nothing.
    if (i > 0) e.dependencies = {"bundles/" + std::to_string(i / 2 + offset) + ".u3d"};
    entries.push_back(std::move(e));
  }
  vantor_pack::IndexOptions options;
  options.appNumVersion = version;
  vantor_pack::WriteIndexBundle(entries, options, file);
  return file;
}

void LoadAndMerge(const fs::path& a, const fs::path& b) {
  auto builtIn = ManifestManager::ReadFileManifest(a.string(), true);
  auto update = ManifestManager::ReadFileManifest(b.string(), true);
  builtIn->AppendFileManifest(*update);
  benchmark::DoNotOptimize(builtIn->Count());
  // Empties the store on every pass so loaded assets don't pile up across iterations; this cleanup
  // is part of the measured time.
  engine::AssetStore::Instance().DestroyAll();
}

void ReadAndDecodeRaw(const fs::path& a, const fs::path& b) {
  for (const fs::path& f : {a, b}) {
    engine::BundleFile file = engine::BundleFile::FromFile(f);
    auto value = engine::DecodeContentValue(file.Payload(file.Entries()[0]), "raw");
    benchmark::DoNotOptimize(value);
  }
}

void BM_LoadAndMergeTwoIndexes(benchmark::State& state) {
  TheWorld();
  fs::path a = IndexFile("a.u3d", 1, 0), b = IndexFile("b.u3d", 2, 10000);
  for (auto _ : state) LoadAndMerge(a, b);
}
BENCHMARK(BM_LoadAndMergeTwoIndexes)->Unit(benchmark::kMillisecond);

void BM_ReadAndDecodeTwoIndexesRaw(benchmark::State& state) {
  fs::path a = IndexFile("a.u3d", 1, 0), b = IndexFile("b.u3d", 2, 10000);
  for (auto _ : state) ReadAndDecodeRaw(a, b);
}
BENCHMARK(BM_ReadAndDecodeTwoIndexesRaw)->Unit(benchmark::kMillisecond);

// time_ratio: load and merge / raw read and decode.
void BM_LoadAndMergeAgainstRaw(benchmark::State& state) {
  TheWorld();
  fs::path a = IndexFile("a.u3d", 1, 0), b = IndexFile("b.u3d", 2, 10000);
  vantor_bench::RunPairs(
      state, {.anchor = "raw", .measured = "load"}, [&] { ReadAndDecodeRaw(a, b); }, [&] { LoadAndMerge(a, b); });
}
BENCHMARK(BM_LoadAndMergeAgainstRaw)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_GetAllDependencies5000(benchmark::State& state) {
  Vantor::Update::FileManifest m;
  for (int i = 0; i < 5000; ++i) {
    auto ab = std::make_shared<Vantor::Update::ABInfo>("b" + std::to_string(i), 1, 1, 0);
    std::vector<std::string> deps;
    // Edges lead only to higher numbers, so the graph has no cycle, and the i + 1 edge makes every
    // bundle reachable from b0. Paths overlap heavily: b0 lists b1 twice and b2 once, and b1 lists
    // b2 again.
    for (int k : {i + 1, i * 2 + 1, i * 3 + 2}) {
      if (k < 5000) deps.push_back("b" + std::to_string(k));
    }
    ab->SetDependencies(std::move(deps));
    m.Add(ab);
  }
  for (auto _ : state) benchmark::DoNotOptimize(m.GetAllDependencies("b0").size());
  state.counters["dependencies"] = static_cast<double>(m.GetAllDependencies("b0").size());
}
BENCHMARK(BM_GetAllDependencies5000)->Unit(benchmark::kMicrosecond);

void BM_CacheHit(benchmark::State& state) {
  TheWorld();
  engine::BundleWriter w("hit.u3d");
  w.AddAsset(engine::AssetType::Text, "x", {'h', 'i'});
  engine::Bundle* bundle = engine::Bundle::OpenBytes(w.Build(), "hit");
  CacheData* cache;
  CacheManager::CreateOrGetCache(std::string("hit.u3d"), cache);
  // The cache entry is filled by hand, so no loader runs. The asset's key joins the bundle name
  // and asset name with a plus sign, matching the request made below.
  cache->SetCacheData(bundle, "hit.u3d", 0);
  cache->isDone = true;
  cache->SetAsset("hit.u3d+x", engine::Variant(engine::Ref<engine::Object>(bundle->LoadAsset("x"))));
  CRequest* req = CRequest::Create("hit.u3d", "x", nullptr, {}, {}, {}, true);
  LoadAssetFromCache(*req);  // derive the key, hash and asset key once
  // Read after the first lookup, so what setup and key derivation allocate stays out of the count.
  std::uint64_t before = vantor_bench::AllocationCount();
  for (auto _ : state) {
    bool hit = LoadAssetFromCache(*req);
    benchmark::DoNotOptimize(hit);
  }
  vantor_bench::ReportAllocationsPerIteration(state, before, "allocations_per_hit");
  CRequest::Release(req);
  CacheManager::ClearAll();
}
BENCHMARK(BM_CacheHit);

}  // namespace
