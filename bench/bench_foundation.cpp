// Foundation benchmarks: CRC-32 against zlib, hashed file names against bare MD5, and pool get/release
// with a count of heap allocations per iteration (steady state must allocate nothing).

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/crypto/crc32.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"
#include "foundation/collections/easy_object_pool.h"
#include "foundation/collections/object_pool.h"

#include "allocation_counter.h"

namespace {

using Vantor::AsBytes;
using Vantor::Cryptograph::CryptographHelper;
using Vantor::Update::Crc32;
using Vantor::Utils::CUtils;

const std::vector<std::uint8_t>& Buffer64MiB() {
  // Filled once, on the first call. The benchmarks fetch it before their loops, so the fill is not
  // timed and all of them hash the same bytes.
  static const std::vector<std::uint8_t> buffer = [] {
    std::vector<std::uint8_t> data(64u << 20);
    std::uint32_t x = 0x12345678u;
    for (auto& b : data) {
      x = x * 1664525u + 1013904223u;
      // Takes the top byte, because the low bits of such a generator repeat quickly: the lowest
      // eight have a period of at most 256.
      b = static_cast<std::uint8_t>(x >> 24);
    }
    return data;
  }();
  return buffer;
}

void BM_Crc32Compute(benchmark::State& state) {
  const auto& data = Buffer64MiB();
  for (auto _ : state) benchmark::DoNotOptimize(Crc32::Compute(data));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Crc32Compute)->Unit(benchmark::kMillisecond);

void BM_ZlibCrc32(benchmark::State& state) {
  const auto& data = Buffer64MiB();
  // crc32_z takes a size_t length, and 0 is zlib's starting value for a new checksum.
  for (auto _ : state) benchmark::DoNotOptimize(crc32_z(0, data.data(), data.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ZlibCrc32)->Unit(benchmark::kMillisecond);

// The plain one-byte table loop, for reference (what any other polynomial costs).
void BM_Crc32TableLoop(benchmark::State& state) {
  const auto& data = Buffer64MiB();
  const auto table = *Crc32::InitializeTable(Crc32::DefaultPolynomial);  // a copy: takes the table loop
  // CalculateHash is given the raw register, so the usual CRC-32 start value of all ones and the
  // final complement are applied here.
  for (auto _ : state) benchmark::DoNotOptimize(~Crc32::CalculateHash(table, 0xFFFFFFFFu, data, 0, data.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Crc32TableLoop)->Unit(benchmark::kMillisecond);

// The mix covers nested folders, an extra .hd or .sd suffix and a ?v= query, so the average is not
// that of a single path shape.
const std::vector<std::string>& BundlePaths() {
  static const std::vector<std::string> paths = {
      "ui/ui_game_loading.u3d",           "Font/Arial.u3d.hd",        "worldmap/tiles/tile_0123.u3d?v=17",
      "effect/fx_fire_explosion_01.u3d",  "luabytes/main.u3d",        "city/building/barracks_lv10.u3d",
      "battle/hero/hero_knight_001.u3d",  "sound/bgm_main_city.u3d",  "filemanifest.u3d",
      "ui/atlas/common_icons.u3d.sd",
  };
  return paths;
}

void BM_GetRightFileName(benchmark::State& state) {
  const auto& paths = BundlePaths();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CUtils::GetRightFileName(paths[i]));
    // One path per iteration, wrapping from index 9 to 0, so the time per iteration is an average
    // over the ten paths. BM_Md5OfNamePart steps the same way, which keeps the two comparable.
    i = (i + 1) % paths.size();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_GetRightFileName);

// The bare MD5 text of each path's name part: the floor GetRightFileName is measured against.
void BM_Md5OfNamePart(benchmark::State& state) {
  std::vector<std::string> names;
  // The name parts are cut out before the loop, so only the hashing is timed.
  for (const auto& path : BundlePaths()) names.push_back(CUtils::GetAssetName(path));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CryptographHelper::Md5Bytes(AsBytes(names[i])));
    i = (i + 1) % names.size();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_Md5OfNamePart);

struct Request {
  bool pool = false;
  int priority = 0;
  std::string url;
};

void BM_ObjectPoolGetRelease(benchmark::State& state) {
  // Neither callback allocates: clear() only empties the string. Any allocation counted below
  // therefore comes from the pool itself.
  Vantor::Utils::ObjectPool<Request> pool([](Request& r) { r.pool = true; },
                                          [](Request& r) {
                                            r.priority = 0;
                                            r.url.clear();
                                          });
  std::vector<Request*> held(64);
  for (auto*& r : held) r = pool.Get();  // grow to the working size
  for (auto* r : held) pool.Release(r);
  // Read after the warm-up, so the allocations that grow the pool to 64 objects are left out of
  // the count.
  const std::uint64_t before = vantor_bench::AllocationCount();
  for (auto _ : state) {
    // All 64 are taken before the first goes back, so the pool has to serve a full working set
    // rather than hand out one object again and again.
    for (auto*& r : held) r = pool.Get();
    for (auto* r : held) pool.Release(r);
  }
  vantor_bench::ReportAllocationsPerIteration(state, before);
  // One item is a get and its release: 64 per iteration.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * held.size()));
}
BENCHMARK(BM_ObjectPoolGetRelease);

void BM_EasyObjectPoolGetPushBack(benchmark::State& state) {
  // Declared before the pool, whose factory captures it by reference, so it outlives the pool. The
  // pooled objects are plain ints, which need no heap memory of their own, so the count shows only
  // the pool's bookkeeping.
  int made = 0;
  Vantor::Pool::EasyObjectPool<int> pool([&] { return ++made; }, {});
  std::vector<int> held(16);
  // Warm-up to 16 objects held at once, as in the timed loop, before the allocation count is read.
  for (int& o : held) o = pool.Get();
  for (int o : held) pool.PushBack(o);
  const std::uint64_t before = vantor_bench::AllocationCount();
  for (auto _ : state) {
    for (int& o : held) o = pool.Get();
    for (int o : held) pool.PushBack(o);
  }
  vantor_bench::ReportAllocationsPerIteration(state, before);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * held.size()));
}
BENCHMARK(BM_EasyObjectPoolGetPushBack);

}  // namespace
