// Script mode: FILE as the entry chunk on a fresh script host with every exported class bound.
//
// The host (Vantor::PLua) starts as in the client, with FILE's code in place of the entry module, so
// `require` still goes through the host's loader (--app and --data folders). The run ends at the
// first of: the script's os.exit(code) (the frame ends, the run shuts down cleanly, the process exits
// with that code), an uncaught script error (printed with its traceback on standard error, exit 1),
// or the frame limit (exit 3). The log goes to standard error. With --dump-ui the UI tree and the last
// frame's draw list are written to that file once the frames have ended, with --dump-frame the last
// frame's record of renderers per camera, with --snapshot a PNG picture
// of the last frame (a failed write: exit 1).

#include "script_mode.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "boot/client_exports.h"
#include "host/plua.h"
#include "engine/core/world.h"
#include "engine/ui/ui_dump.h"
#include "engine/render/render_dump.h"
#include "engine/ui/ui_snapshot.h"
#include "frame_driver.h"
#include "javaside/java_runtime.h"
#include "javaside/message_receiver.h"
#include "net/net_exports.h"

namespace Vantor::App {

namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// One end-of-run file: nothing when no path was asked for; a failed write is reported and fails the run.
template <class Save>
bool WriteEndFile(const std::string& path, const char* what, Save save) {
  if (path.empty()) return true;
  std::string error;
  if (save(path, error)) return true;
  std::fprintf(stderr, "vantor: cannot write %s to '%s': %s\n", what, path.c_str(), error.c_str());
  return false;
}

}  // namespace

int RunScriptMode(const CommandLine& commandLine) {
  const std::optional<std::string> code = ReadFile(commandLine.scriptFile);
  if (!code) {
    std::fprintf(stderr, "vantor: cannot read '%s'\n", commandLine.scriptFile.c_str());
    return kExitFailure;
  }
  RegisterClientExports();

  int result = kExitFailure;
  {
    engine::World world(WorldSettingsFor(commandLine));
    // The Java side answers as a desktop can; its messages reach scene objects once per frame.
    javaside::JavaRuntimeSettings java;
    java.storagePath = world.Facts().persistentDataPath;
    javaside::JavaRuntime javaRuntime(std::move(java));
    javaside::MessagePump::Ensure(world);
    // The first exit request or script error decides the code; the runner ends that frame.
    std::optional<int> ending;
    auto end = [&world, &ending](int exitCode) {
      if (ending) return;
      ending = exitCode;
      world.RequestQuit(exitCode);
    };

    PLua::SetEntryChunk(*code, "@" + commandLine.scriptFile);
    PLua::CreateInstance();
    // Game-server packets reach the scripts' "Net.netHandler", as in the client.
    ::QNet::ConnectKorNetToScripts(PLua::lua);
    PLua::lua->SetExitHandler(end);
    PLua::lua->SetErrorReporter([&end](const script::LuaError& error) {
      std::fprintf(stderr, "vantor: %s\n", error.what());
      end(kExitFailure);
    });
    // The virtual clock runs frames back to back, faster than the binding thread works; finishing the
    // binding first makes the entry chunk run in the first frame on any machine.
    while (!PLua::lua->IsBound()) {
      PLua::lua->Tick();
      if (!PLua::lua->IsBound()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    result = RunFrames(world, commandLine);
    const auto dump = [&world](const std::string& path, std::string& error) {
      return engine::UIDump::Save(world, path, error);
    };
    const auto frameDump = [&world](const std::string& path, std::string& error) {
      return engine::RenderDump::Save(world, path, error);
    };
    const auto snapshot = [&world](const std::string& path, std::string& error) {
      return engine::UISnapshot::Save(world, path, error);
    };
    if (!WriteEndFile(commandLine.dumpUiFile, "the UI dump", dump)) result = kExitFailure;
    if (!WriteEndFile(commandLine.dumpFrameFile, "the frame record", frameDump)) result = kExitFailure;
    if (!WriteEndFile(commandLine.snapshotFile, "the snapshot", snapshot)) result = kExitFailure;
    PLua::DestoryLua();
  }
  PLua::SetEntryChunk("", "");
  return result;
}

}  // namespace Vantor::App
