#pragma once
// The `vantor` command line:
//   vantor run [--app PKG] [--data DIR] [--pictures DIR] [--screen WxH]
//   vantor script FILE.lua [--data DIR] [--app DIR] [--frames N] [--fps N] [--realtime] [--dump-ui FILE]
//          [--snapshot FILE.png] [--screen WxH]
// Parsing is pure (no output, no exit) so that it can be tested; main() prints and exits.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace Vantor::App {

// Exit codes of the executable.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;     // a failure of the run (e.g. an uncaught script error)
inline constexpr int kExitUsage = 2;       // bad command line
inline constexpr int kExitFrameLimit = 3;  // the frame limit came before a quit request

enum class Mode { Run, Script };

struct CommandLine {
  Mode mode = Mode::Run;
  std::string scriptFile;  // script mode: the entry chunk
  std::string appDir;      // --app: app content (built-in bundles and scripts); empty = not given
  std::string dataDir;     // --data: the persistent folder; empty = not given
  std::optional<std::int64_t> frames;  // --frames: frame limit (script mode)
  int fps = 30;                        // --fps: frames per second of the clock (script mode)
  bool realtime = false;               // --realtime: wall clock instead of the virtual clock
  std::string dumpUiFile;              // --dump-ui: where the UI tree and draw list go at the end
  std::string dumpFrameFile;           // --dump-frame: where the renderers' frame record goes at the end
  std::string snapshotFile;            // --snapshot: where the picture of the last frame goes at the end
  std::string picturesDir;             // --pictures (run): the folder for the screens' pictures; empty = not given
  std::optional<std::pair<int, int>> screen;  // --screen: the screen's width and height in pixels
};

inline constexpr int kMaxFps = 1000;
inline constexpr int kMaxScreenSide = 8192;

struct ParseResult {
  std::optional<CommandLine> commandLine;  // set on success
  bool helpRequested = false;              // --help / -h: print the usage, exit 0
  std::string error;                       // set on failure: one line, without the program name
};

// args: the arguments after the program name.
ParseResult ParseCommandLine(std::span<const std::string_view> args);

// The usage text (several lines, ending with a line break).
std::string UsageText();

}  // namespace Vantor::App
