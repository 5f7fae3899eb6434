// The first-launch unpack of an app data archive of about 50 MB (2,000 files, half incompressible,
// LZMA2 level 1, packed by vantor-pack's archive packer): AppDataDecomper in a World, a frame every
// millisecond until done (decode, count, sync), against `bsdtar -xf` plus `sync -f` on the same archive in
// the same iteration. `7z x` (no sync) is timed beside for reference. Output folders are emptied
// and the file system synced before every run, outside the timing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "boot/app_data_decomper.h"
#include "engine/core/world.h"
#include "paired_ratio.h"
#include "seven_zip_packer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 2000;
constexpr std::size_t kFileBytes = 25 * 1024;

struct Fixture {
  fs::path root = fs::temp_directory_path() / ("vantor_bench_unpack_" + std::to_string(::getpid()));
  fs::path app = root / "app";
  fs::path data = root / "data";
  vantor_pack::PackedArchive packed;

  Fixture() {
    fs::remove_all(root);
    const fs::path source = root / "source";
    std::mt19937 random(7);
    for (int i = 0; i < kFiles; ++i) {
      std::string content(kFileBytes, '\0');
      if (i % 2 == 0) {
        for (char& c : content) c = static_cast<char>(random());
      } else {
        for (std::size_t k = 0; k < content.size(); ++k) content[k] = "the quick brown fox "[(k + i) % 20];
      }
      const fs::path file = source / ("d" + std::to_string(i % 40)) / ("f" + std::to_string(i) + ".u3d");
      fs::create_directories(file.parent_path());
      FILE* out = std::fopen(file.c_str(), "wb");
      std::fwrite(content.data(), 1, content.size(), out);
      std::fclose(out);
    }
    packed = vantor_pack::PackSevenZip(source, app / "pkg.7z", 1);
    fs::remove_all(source);
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

// Untimed: flushes what earlier steps left dirty, so that neither side's sync pays for the other's
// writes (or for the removal of its output).
void Settle(const Fixture& f) { Shell("sync -f '" + f.root.string() + "'"); }

// One unpack through the component, as start-up runs it.
void UnpackThroughTheDecomper(const Fixture& f) {
  engine::WorldSettings settings;
  settings.facts.appContentPath = settings.facts.appDataPath = f.app.string();
  settings.facts.persistentDataPath = f.data.string();
  engine::World world(std::move(settings));
  auto* decomper = world.CreateObject("LoadingFirst")->AddComponent<Vantor::Update::AppDataDecomper>();
  bool done = false;
  decomper->onComplete = [&done] { done = true; };
  while (!done && !decomper->stopError()) {
    world.RunFrame(1.0 / 30);
    // A frame of a real run takes its time too; spinning would only take a core from the worker.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!done) std::abort();
}

void BM_UnpackAppData(benchmark::State& state) {
  static Fixture fixture;
  const fs::path bsdtarOut = fixture.root / "bsdtar";
  const fs::path sevenZipOut = fixture.root / "7z";
  vantor_bench::PairedTimes pairs;
  std::vector<double> sevenZip;
  for (auto _ : state) {
    fs::remove_all(fixture.data);
    fs::remove_all(bsdtarOut);
    fs::create_directories(bsdtarOut);
    Settle(fixture);
    const double anchor = vantor_bench::WallSeconds([&] {
      if (!Shell("bsdtar -xf '" + (fixture.app / "pkg.7z").string() + "' -C '" + bsdtarOut.string() + "' && sync -f '" +
                 bsdtarOut.string() + "'"))
        state.SkipWithError("bsdtar failed");
    });
    Settle(fixture);
    const double measured = vantor_bench::WallSeconds([&] { UnpackThroughTheDecomper(fixture); });
    pairs.Add(anchor, measured);
    fs::remove_all(sevenZipOut);
    Settle(fixture);
    sevenZip.push_back(vantor_bench::WallSeconds([&] {
      if (!Shell("7z x -bd -bso0 -y '-o" + sevenZipOut.string() + "' '" + (fixture.app / "pkg.7z").string() + "'"))
        state.SkipWithError("7z failed");
    }));
  }
  pairs.Report(state, "bsdtar_sync", "decomper", kFiles);
  state.counters["7z_x_ms"] = vantor_bench::Median(sevenZip) * 1e3;
  state.counters["archive_MB"] = static_cast<double>(fs::file_size(fixture.app / "pkg.7z")) / 1e6;
  state.counters["data_MB"] = static_cast<double>(fixture.packed.bytes) / 1e6;
}
BENCHMARK(BM_UnpackAppData)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

}  // namespace
