// WarmStartVsScriptHost: a warm start of the client's main job (the first scene, the platform services,
// the indexes, the language table, the script host) until the entry module's first line ends the run,
// against the script host alone (a World, a host, the same entry module), back to back in each
// iteration, in process on the virtual clock. Counters: the time ratio (start-up over the host alone),
// both medians, and the frames each side took.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "boot/client_exports.h"
#include "client_session.h"
#include "engine/content/bundle_writer.h"
#include "engine/core/world.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "host/plua.h"
#include "index_packer.h"
#include "paired_ratio.h"
#include "test_support/reset_all_layers.h"

namespace {

namespace fs = std::filesystem;
using Vantor::App::ClientSession;
using Vantor::App::ClientSessionOptions;

std::string Md5(const std::string& text) { return Vantor::Cryptograph::CryptographHelper::Md5String(text); }

struct Package {
  Package() : root(fs::temp_directory_path() / ("vantor_bench_startup_" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    const fs::path platform = root / "pkg" / Md5("android");
    fs::create_directories(platform);
    fs::create_directories(root / "pkg" / "luac");
    vantor_pack::WriteIndexBundle({}, {}, platform / (Md5("filemanifest") + ".u3d"));
    const std::string table = "greeting=Hello\n";
    engine::BundleWriter writer(Md5("lan+english") + ".u3d");
    writer.AddAsset(engine::AssetType::Bytes, "lan+english", {table.begin(), table.end()});
    writer.WriteFile(platform / (Md5("lan+english") + ".u3d"));
    std::ofstream(root / "pkg" / "luac" / Md5("main")) << "os.exit(0)";
    // The app data, which the cold start unpacks once.
    fs::create_directories(root / "appdata");
    std::ofstream(root / "appdata" / "data.txt") << "app data";
    const std::string archive = "bsdtar --format 7zip -cf '" + (root / "pkg" / "pkg.7z").string() + "' -C '" +
                                (root / "appdata").string() + "' data.txt";
    archived = std::system(archive.c_str()) == 0;
    std::ofstream(root / "pkg" / "seven_zip_info.txt") << 1;
    options.package.folder = (root / "pkg").string();
    options.package.identifier = "com.vantor.bench";
    options.package.version = "1.0.0";
    options.package.platformConfig.statsHost.clear();
    options.package.platformConfig.partnerHost.clear();
    options.dataFolder = (root / "data").string();
  }
  ~Package() { fs::remove_all(root); }

  // Frames until the entry module's os.exit; exitCode gets the run's code.
  int WarmStart(int& exitCode) {
    vantor_test::ResetAllLayers();
    int frames = 0;
    {
      ClientSession session(options);
      std::optional<int> code;
      while (!(code = session.Step())) ++frames;
      exitCode = *code;
    }
    vantor_test::ResetAllLayers();
    return frames + 1;
  }
  int HostAlone() {
    vantor_test::ResetAllLayers();
    int frames = 0;
    {
      Vantor::RegisterClientExports();
      engine::WorldSettings settings;
      settings.facts.appContentPath = options.package.folder;
      settings.facts.persistentDataPath = options.dataFolder;
      engine::World world(std::move(settings));
      bool done = false;
      Vantor::PLua::SetServerSetup([&done](script::ScriptServer& server) {
        server.SetExitHandler([&done](int) { done = true; });
      });
      Vantor::PLua::CreateInstance();
      while (!done) {
        world.RunFrame(1.0 / 30);
        ++frames;
      }
      Vantor::PLua::DestoryLua();
    }
    vantor_test::ResetAllLayers();
    return frames;
  }

  fs::path root;
  ClientSessionOptions options;
  bool archived = false;
};

void WarmStartVsScriptHost(benchmark::State& state) {
  Package package;
  int code = -1;
  package.WarmStart(code);  // the cold start: the movie, the unpack, the first settings
  if (!package.archived || code != 0) {
    state.SkipWithError("the cold start did not reach the entry module");
    return;
  }
  vantor_bench::PairedTimes times;
  int hostFrames = 0, startFrames = 0;
  for (auto _ : state) {
    const double host = vantor_bench::WallSeconds([&] { hostFrames = package.HostAlone(); });
    const double start = vantor_bench::WallSeconds([&] { startFrames = package.WarmStart(code); });
    times.Add(host, start);
    if (code != 0) {
      state.SkipWithError("a warm start did not reach the entry module");
      return;
    }
  }
  times.Report(state, "host_alone", "warm_start");
  state.counters["host_alone_frames"] = hostFrames;
  state.counters["warm_start_frames"] = startFrames;
}
BENCHMARK(WarmStartVsScriptHost)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
