// WarmStartVsScriptHost: a warm start of the client's main job (the first scene, the platform services,
// the indexes, the language table, the script host) until the entry module's first line ends the run,
// against the script host alone (a World, a host, the same entry module), back to back in each
// iteration, in process on the virtual clock. Counters: the time ratio (start-up over the host alone),
// both medians, and the frames each side took.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "boot/client_exports.h"
#include "boot/reset_for_tests.h"
#include "client_session.h"
#include "engine/content/bundle_writer.h"
#include "engine/core/reset_for_tests.h"
#include "engine/core/world.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/reset_for_tests.h"
#include "host/plua.h"
#include "host/reset_for_tests.h"
#include "index_packer.h"
#include "loader/reset_for_tests.h"
#include "net/reset_for_tests.h"
#include "paired_ratio.h"
#include "platform/reset_for_tests.h"
#include "view/reset_for_tests.h"

namespace {

namespace fs = std::filesystem;
using Vantor::App::ClientSession;
using Vantor::App::ClientSessionOptions;

std::string Md5(const std::string& text) { return Vantor::Cryptograph::CryptographHelper::Md5String(text); }

void ResetAll() {
  engine::ResetForTests();
  Vantor::Foundation::ResetForTests();
  Vantor::Loader::ResetForTests();
  Vantor::Net::ResetForTests();
  Vantor::Platform::ResetForTests();
  Vantor::View::ResetForTests();
  Vantor::Host::ResetForTests();
  Vantor::Boot::ResetForTests();
}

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
    options.package.folder = (root / "pkg").string();
    options.package.identifier = "com.vantor.bench";
    options.package.version = "1.0.0";
    options.package.platformConfig.statsHost.clear();
    options.package.platformConfig.partnerHost.clear();
    options.dataFolder = (root / "data").string();
  }
  ~Package() { fs::remove_all(root); }

  // Frames until the entry module's os.exit.
  int WarmStart() {
    ResetAll();
    int frames = 0;
    {
      ClientSession session(options);
      while (!session.Step()) ++frames;
    }
    ResetAll();
    return frames + 1;
  }
  int HostAlone() {
    ResetAll();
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
    ResetAll();
    return frames;
  }

  fs::path root;
  ClientSessionOptions options;
};

void WarmStartVsScriptHost(benchmark::State& state) {
  Package package;
  package.WarmStart();  // the cold start: the movie, the first settings
  vantor_bench::PairedTimes times;
  int hostFrames = 0, startFrames = 0;
  for (auto _ : state) {
    const double host = vantor_bench::WallSeconds([&] { hostFrames = package.HostAlone(); });
    const double start = vantor_bench::WallSeconds([&] { startFrames = package.WarmStart(); });
    times.Add(host, start);
  }
  times.Report(state, "host_alone", "warm_start");
  state.counters["host_alone_frames"] = hostFrames;
  state.counters["warm_start_frames"] = startFrames;
}
BENCHMARK(WarmStartVsScriptHost)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
