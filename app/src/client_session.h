#pragma once
// ClientSession: the client's main job on one app package and data folder, as `vantor run` runs it and
// as tests and benchmarks drive it in process.
//
// Construction: the World with the package's facts (identifier, version; the package folder as app
// content, the data folder as persistent storage), the Java side (storage and external storage in the
// data folder, the package's name and version code), the package's PlatformConfig, the start-up wiring,
// every exported class, a script-server setup (os.exit ends the run with its code; game-server packets
// reach the scripts), and the first scene loaded. Script errors go to the log and the run goes on.
//
// Step() runs one frame and answers the exit code once the run has ended: the scripts' os.exit code, or
// kExitFailure when start-up stopped (its text is in StopText()).
//
// One session at a time (it owns the current World and Java runtime). Thread: main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app_package.h"
#include "engine/core/runner.h"

namespace engine {
class World;
}
namespace javaside {
class JavaRuntime;
}

namespace engine {
struct AppFacts;
}
namespace javaside {
struct JavaRuntimeSettings;
}

namespace Vantor::App {

struct ClientSessionOptions {
  AppPackage package;
  std::string dataFolder;
  engine::RunnerOptions runner;
  // Device facts beyond the package's (a phone's network, its language); applied last.
  std::function<void(engine::AppFacts&)> facts;
  // The Java side's device (free space, an expansion file), likewise.
  std::function<void(javaside::JavaRuntimeSettings&)> java;
};

class ClientSession {
 public:
  explicit ClientSession(ClientSessionOptions options);
  ~ClientSession();
  ClientSession(const ClientSession&) = delete;
  ClientSession& operator=(const ClientSession&) = delete;

  std::optional<int> Step();
  // Steps until the run ends; the exit code.
  int Run();

  engine::World& World() { return *world_; }
  const std::string& StopText() const { return stopText_; }

 private:
  std::optional<std::string> StartupStopped() const;

  std::unique_ptr<engine::World> world_;
  std::unique_ptr<javaside::JavaRuntime> java_;
  std::unique_ptr<engine::Runner> runner_;
  std::string stopText_;
  bool stopSeen_ = false;
};

}  // namespace Vantor::App
