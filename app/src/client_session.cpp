/*
 * Assembles the World, the Java runtime and the script host for one client run, steps them frame
 * by frame and takes them down again. The constructor first registers the exports, builds the
 * World and hangs the rest on it, loading the first scene and making the runner last. Each Step
 * lets the runner do a frame and then asks StartupStopped, which reads the state of the first
 * scene's components, whether start-up has come to a halt. The World pointer is shared with
 * process-wide script hooks, so the order of teardown matters.
 */
#include "client_session.h"

#include <filesystem>

#include "boot/app_data_decomper.h"
#include "boot/client_exports.h"
#include "boot/first_scene.h"
#include "boot/loading_first.h"
#include "boot/startup_wiring.h"
#include "command_line.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "host/plua.h"
#include "javaside/java_runtime.h"
#include "javaside/message_receiver.h"
#include "net/net_exports.h"

namespace Vantor::App {

namespace {

engine::WorldSettings SettingsFor(const AppPackage& package, const std::string& dataFolder) {
  engine::WorldSettings settings;
  engine::AppFacts& facts = settings.facts;
  facts.appContentPath = package.folder;
  facts.appDataPath = package.folder;
  facts.persistentDataPath = dataFolder;
  facts.temporaryCachePath = (std::filesystem::path(dataFolder) / "cache").string();
  facts.appIdentifier = package.identifier;
  facts.appVersion = package.version;
  return settings;
}

}  // namespace

ClientSession::ClientSession(ClientSessionOptions options) {
  const AppPackage& package = options.package;
  const std::string& dataFolder = options.dataFolder;
  std::error_code ignored;
  std::filesystem::create_directories(dataFolder, ignored);
  RegisterClientExports();
  engine::WorldSettings settings = SettingsFor(package, dataFolder);
  // Runs after the package's facts are filled in and before the settings move into the World, so
  // the callback can override what the package set.
  if (options.facts) options.facts(settings.facts);
  world_ = std::make_unique<engine::World>(std::move(settings));
  javaside::JavaRuntimeSettings java;
  java.storagePath = dataFolder;
  java.externalStorage = std::filesystem::path(dataFolder) / "external";
  java.packageName = package.identifier;
  java.versionCode = package.versionCode;
  if (options.java) options.java(java);
  java_ = std::make_unique<javaside::JavaRuntime>(std::move(java));
  javaside::MessagePump::Ensure(*world_);

  Platform::PlatformConfig::Set(package.platformConfig);
  Boot::WireStartup();
  engine::World* world = world_.get();
  PLua::SetServerSetup([world](script::ScriptServer& server) {
    server.SetExitHandler([world](int code) {
      // The first exit request decides the code: after os.exit(0), a later os.exit(5) changes
      // nothing.
      if (!world->QuitRequested()) world->RequestQuit(code);
    });
    ::QNet::ConnectKorNetToScripts(PLua::lua);
  });
  RegisterFirstScene(*world_, {package.releaseUrl});
  world_->LoadScene(0);
  runner_ = std::make_unique<engine::Runner>(*world_, options.runner);
}

ClientSession::~ClientSession() {
  runner_.reset();
  // The exit handler and the server setup both captured the raw World pointer, so the script side
  // ends and the setup is cleared before world_ is reset.
  PLua::DestoryLua();
  PLua::SetServerSetup(nullptr);
  world_.reset();
  java_.reset();
}

// Looks for a stop text in order of preference: the first scene's own, the static errorMsg, then
// the unpacker's. nullopt means no stop is known, which includes the scene object or its component
// not being found.
std::optional<std::string> ClientSession::StartupStopped() const {
  const engine::SceneObject* object = world_->FindObject(kFirstSceneName);
  const LoadingFirst* first = object != nullptr ? object->GetComponent<LoadingFirst>() : nullptr;
  if (first == nullptr) return std::nullopt;
  if (first->StoppedText()) return *first->StoppedText();
  if (LoadingFirst::errorMsg) return *LoadingFirst::errorMsg;
  if (const auto* unpacker = object->GetComponent<Update::AppDataDecomper>()) {
    if (unpacker->stopError()) return *unpacker->stopError();
    if (unpacker->IsEnabled()) return std::nullopt;  // start-up goes on when it has finished
  }
  // Catches a start-up that left no text: it began, its sequence is no longer running, yet no
  // script host exists.
  if (first->Started() && !first->SequenceRunning() && PLua::instance() == nullptr)
    return std::string("start-up ended with an error (see the log)");
  return std::nullopt;
}

std::optional<int> ClientSession::Step() {
  if (!runner_->Step()) return world_->ExitCode();
  // A stop ends the run one frame after it is seen, so that the frame showing it (the unpacker's label
  // starts with its next frame) is drawn.
  std::optional<std::string> stopped = StartupStopped();
  // If a stop is first seen after frame 10, that Step returns nullopt and the Step for frame 11
  // returns kExitFailure. Should the stop disappear in between, stopSeen_ falls back to false and
  // the count starts again.
  const bool seenBefore = stopSeen_;
  stopSeen_ = stopped.has_value();
  if (stopped && seenBefore) {
    stopText_ = *stopped;
    return kExitFailure;
  }
  return std::nullopt;
}

int ClientSession::Run() {
  for (;;)
    if (std::optional<int> code = Step()) return *code;
}

}  // namespace Vantor::App
