// Parsing of the `vantor` command line.

#include "command_line.h"

#include <charconv>
#include <limits>
#include <vector>

namespace Vantor::App {

namespace {

// A whole decimal integer in [min, max], or nullopt.
std::optional<std::int64_t> ParseInteger(std::string_view text, std::int64_t min, std::int64_t max) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  // from_chars skips no spaces and takes no leading '+', and it stops at the first character that
  // does not fit. For "30x" it reads 30 with ptr at the 'x', so the ptr != end test refuses it; a
  // number too large for 64 bits comes back through ec.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
  return value;
}

// Walks the arguments once, filling line_ as it goes, so an instance serves a single Parse. The
// Take methods report failure by storing a message in error_ and returning false or nullopt, and
// Parse turns that into the result. args_ and seen_ are views into the caller's strings, which
// must outlive the parse; what goes into line_ is copied.
class Parser {
 public:
  explicit Parser(std::span<const std::string_view> args) : args_(args) {}

  ParseResult Parse() {
    // Scanned before anything else, so help wins over errors elsewhere: "run --fps 0 -h" asks for
    // help. It also wins where -h stands in the place of an option's value.
    for (std::string_view arg : args_)
      if (arg == "--help" || arg == "-h") {
        ParseResult help;
        help.helpRequested = true;
        return help;
      }
    if (args_.empty()) return Fail("missing mode: 'run' or 'script'");
    const std::string_view mode = args_[0];
    if (mode == "run") {
      line_.mode = Mode::Run;
    } else if (mode == "script") {
      line_.mode = Mode::Script;
    } else {
      return Fail("unknown mode '" + std::string(mode) + "': expected 'run' or 'script'");
    }
    // TakeValue moves index_ too. In "script a.lua --fps 60" TakeArgument starts at index 2 and
    // leaves index_ on 3, the value, and the loop's increment then steps past it.
    for (index_ = 1; index_ < args_.size(); ++index_)
      if (!TakeArgument()) return Fail(error_);
    // Can be tested only after the loop, since FILE.lua may follow the options.
    if (line_.mode == Mode::Script && line_.scriptFile.empty()) {
      return Fail("script needs a FILE.lua to run");
    }
    ParseResult ok;
    ok.commandLine = line_;
    return ok;
  }

 private:
  bool TakeArgument() {
    const std::string_view arg = args_[index_];
    // The one positional argument is script mode's file; run mode takes none. A file name that
    // begins with '-' is read as an option.
    if (!arg.starts_with("-")) {
      if (line_.mode == Mode::Script && line_.scriptFile.empty()) {
        line_.scriptFile = std::string(arg);
        return true;
      }
      return Error("unexpected argument '" + std::string(arg) + "'");
    }
    const bool script = line_.mode == Mode::Script;
    // This list and the chain of branches below must change together. A new option added here
    // without its own branch would fall into the final else and be parsed as --fps.
    const bool known = arg == "--app" || arg == "--data" || arg == "--screen" || (!script && arg == "--pictures") ||
                       (script && (arg == "--frames" || arg == "--fps" || arg == "--realtime" ||
                                   arg == "--dump-ui" || arg == "--dump-frame" || arg == "--snapshot"));
    if (!known) return Error("unknown option '" + std::string(arg) + "' for " + ModeName());
    for (std::string_view seen : seen_)
      if (seen == arg) return Error("option '" + std::string(arg) + "' given twice");
    seen_.push_back(arg);

    // The one option without a value, so it has to return before TakeValue, which would consume
    // the next argument or fail for lack of one.
    if (arg == "--realtime") {
      line_.realtime = true;
      return true;
    }
    const std::optional<std::string_view> value = TakeValue(arg);
    if (!value) return false;
    if (arg == "--app") {
      line_.appDir = std::string(*value);
    } else if (arg == "--data") {
      line_.dataDir = std::string(*value);
    } else if (arg == "--dump-ui") {
      line_.dumpUiFile = std::string(*value);
    } else if (arg == "--dump-frame") {
      line_.dumpFrameFile = std::string(*value);
    } else if (arg == "--snapshot") {
      line_.snapshotFile = std::string(*value);
    } else if (arg == "--pictures") {
      line_.picturesDir = std::string(*value);
    } else if (arg == "--screen") {
      return TakeScreen(*value);
    } else if (arg == "--frames") {
      // Zero is refused, so a frame limit is at least one frame; leaving the option out is the way
      // to have no limit.
      const auto frames = TakeNumber(arg, *value, 1, std::numeric_limits<std::int64_t>::max());
      if (!frames) return false;
      line_.frames = *frames;
    } else {
      const auto fps = TakeNumber(arg, *value, 1, kMaxFps);
      if (!fps) return false;
      // The range check has already held the value to kMaxFps, so it fits an int.
      line_.fps = static_cast<int>(*fps);
    }
    return true;
  }

  // The option's value: the next argument, which must not be empty or another option.
  std::optional<std::string_view> TakeValue(std::string_view option) {
    // Only a double dash marks the next argument as another option. "--frames -5" therefore gets
    // through here and fails in TakeNumber, whose message names the allowed range, while "--data
    // --fps" is reported as a missing value.
    if (index_ + 1 >= args_.size() || args_[index_ + 1].empty() || args_[index_ + 1].starts_with("--")) {
      error_ = "option '" + std::string(option) + "' needs a value";
      return std::nullopt;
    }
    // Advancing index_ here is what keeps the loop in Parse from seeing the value as an argument
    // of its own.
    return args_[++index_];
  }

  std::optional<std::int64_t> TakeNumber(std::string_view option, std::string_view value, std::int64_t min,
                                         std::int64_t max) {
    std::optional<std::int64_t> number = ParseInteger(value, min, max);
    if (!number)
      error_ = "option '" + std::string(option) + "' needs a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + ", not '" + std::string(value) + "'";
    return number;
  }

  // WIDTHxHEIGHT, each side a whole number of pixels.
  bool TakeScreen(std::string_view value) {
    // "1334x750" splits into 1334 and 750. In "640x480x2" the second part is "480x2", which
    // ParseInteger refuses. Without an 'x' cross is npos and cross + 1 wraps to 0, so the npos
    // test below is needed: otherwise "640" would pass as 640x640.
    const std::size_t cross = value.find('x');
    const auto width = ParseInteger(value.substr(0, cross), 1, kMaxScreenSide);
    const auto height =
        cross == std::string_view::npos ? std::nullopt : ParseInteger(value.substr(cross + 1), 1, kMaxScreenSide);
    if (!width || !height)
      return Error("option '--screen' needs WIDTHxHEIGHT, each from 1 to " + std::to_string(kMaxScreenSide) +
                   " pixels, not '" + std::string(value) + "'");
    line_.screen = std::pair{static_cast<int>(*width), static_cast<int>(*height)};
    return true;
  }

  // Returns false so that a bool method can store its message and fail in one return statement.
  bool Error(std::string message) {
    error_ = std::move(message);
    return false;
  }
  // Leaves commandLine unset, which is how the caller tells a failure from a success.
  ParseResult Fail(std::string message) {
    ParseResult result;
    result.error = std::move(message);
    return result;
  }
  const char* ModeName() const { return line_.mode == Mode::Run ? "run" : "script"; }

  std::span<const std::string_view> args_;
  std::size_t index_ = 0;
  CommandLine line_;
  std::vector<std::string_view> seen_;
  std::string error_;
};

}  // namespace

ParseResult ParseCommandLine(std::span<const std::string_view> args) { return Parser(args).Parse(); }

// The limits and defaults in this text are typed by hand: 1000 repeats kMaxFps and 30 the initial
// value of CommandLine::fps, so a change to either has to be made here as well.
std::string UsageText() {
  return "usage: vantor run [--app PKG] [--data DIR] [--pictures DIR] [--screen WxH]\n"
         "       vantor script FILE.lua [--data DIR] [--app DIR] [--frames N] [--fps N] [--realtime]\n"
         "                         [--dump-ui FILE] [--dump-frame FILE] [--snapshot FILE.png] [--screen WxH]\n"
         "\n"
         "  run          start the client from its first scene, on the wall clock; PKG is the app package\n"
         "               (default: the sample game's), DIR the persistent folder (default:\n"
         "               $XDG_DATA_HOME/vantor/<identifier>)\n"
         "  --pictures DIR\n"
         "               run: the folder where the screens write their pictures (default: pictures/ in the\n"
         "               persistent folder; printed at the end of the run)\n"
         "  script       run FILE.lua as the entry chunk on a fresh script host\n"
         "  --app DIR    the app package or content folder (built-in bundles and scripts)\n"
         "  --data DIR   the persistent folder\n"
         "  --frames N   stop after N frames (exit code 3)\n"
         "  --fps N      frames per second of the clock, 1 to 1000 (default 30)\n"
         "  --realtime   follow the wall clock instead of the fixed virtual clock\n"
         "  --dump-ui FILE\n"
         "               at the end of the run, write the UI tree and the last frame's draw list\n"
         "  --dump-frame FILE\n"
         "               at the end of the run, write the last frame's record of renderers per camera\n"
         "  --snapshot FILE.png\n"
         "               at the end of the run, write a picture of the last frame\n"
         "  --screen WxH the screen's size in pixels (default: run 480x320, the sample's screens; script\n"
         "               1334x750)\n";
}

}  // namespace Vantor::App
