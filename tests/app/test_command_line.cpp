// The `vantor` command line and the frame driver's clock, limit and exit codes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "command_line.h"
#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "frame_driver.h"
#include "run_mode.h"

namespace Vantor::App {
namespace {

// Pins the exact results of ParseCommandLine for good and bad argument lists, then the way a
// parsed CommandLine steers the frame loop. A parse gives either a commandLine or an error text,
// with helpRequested as a third outcome, so the tests look at commandLine before they read its
// fields. The frame driver tests skip the parser: they fill a CommandLine by hand, turn it into
// runner options or world settings, and run a real World through RunFrames to see which exit code
// and frame count come back.
ParseResult Parse(std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> list(args);
  return ParseCommandLine(list);
}

TEST(CommandLine, RunTakesAppAndData) {
  const ParseResult result = Parse({"run", "--app", "/opt/app", "--data", "/tmp/data"});
  // ASSERT, not EXPECT: the lines below dereference commandLine, which is empty after a refusal.
  // The parser's error is printed to say why.
  ASSERT_TRUE(result.commandLine) << result.error;
  EXPECT_EQ(result.commandLine->mode, Mode::Run);
  EXPECT_EQ(result.commandLine->appDir, "/opt/app");
  EXPECT_EQ(result.commandLine->dataDir, "/tmp/data");
}

TEST(CommandLine, RunTakesPicturesAndScreen) {
  const ParseResult result = Parse({"run", "--screen", "800x600", "--pictures", "/tmp/shots"});
  ASSERT_TRUE(result.commandLine) << result.error;
  EXPECT_EQ(result.commandLine->picturesDir, "/tmp/shots");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(result.commandLine->screen, (std::pair{800, 600}));
}

// Without --pictures the screens' pictures go to the data folder, wherever that is.
TEST(RunMode, PicturesFolder) {
  CommandLine given;
  given.picturesDir = "/tmp/shots";
  EXPECT_EQ(PicturesFolderFor(given, "/d"), "/tmp/shots");
  EXPECT_EQ(PicturesFolderFor(CommandLine{}, "/home/p/.local/share/vantor/x"),
            "/home/p/.local/share/vantor/x/pictures");
}

// Both options may be left out: run mode then picks its defaults (the built-in package, the user's data
// folder), so the parser leaves them empty.
TEST(CommandLine, RunOptionsAreOptional) {
  // Only the first list spells out its type; the other two are converted to it.
  for (const auto& args : {std::vector<std::string_view>{"run"}, {"run", "--app", "a"}, {"run", "--data", "d"}}) {
    const ParseResult result = ParseCommandLine(args);
    ASSERT_TRUE(result.commandLine) << result.error;
    // The size test comes first, so args[1] is not read for the lone "run". For {"run", "--data",
    // "d"} this expects an empty appDir, and the next check expects "d".
    EXPECT_EQ(result.commandLine->appDir, args.size() == 3 && args[1] == "--app" ? "a" : "");
    EXPECT_EQ(result.commandLine->dataDir, args.size() == 3 && args[1] == "--data" ? "d" : "");
  }
}

TEST(CommandLine, ScriptTakesItsFileAndOptionsInAnyOrder) {
  // The file name stands between options on purpose: "60" is taken as the value of --fps, which
  // leaves "main.lua" as the first free argument.
  const ParseResult result =
      Parse({"script", "--fps", "60", "main.lua", "--frames", "120", "--realtime", "--data", "d", "--app", "a",
             "--dump-ui", "ui.txt", "--dump-frame", "frame.txt", "--snapshot", "frame.png", "--screen", "480x320"});
  ASSERT_TRUE(result.commandLine) << result.error;
  const CommandLine& line = *result.commandLine;
  EXPECT_EQ(line.mode, Mode::Script);
  EXPECT_EQ(line.scriptFile, "main.lua");
  EXPECT_EQ(line.fps, 60);
  EXPECT_EQ(line.frames, 120);
  EXPECT_TRUE(line.realtime);
  EXPECT_EQ(line.dataDir, "d");
  EXPECT_EQ(line.appDir, "a");
  EXPECT_EQ(line.dumpUiFile, "ui.txt");
  EXPECT_EQ(line.dumpFrameFile, "frame.txt");
  EXPECT_EQ(line.snapshotFile, "frame.png");
  EXPECT_EQ(line.screen, (std::pair{480, 320}));
}

TEST(CommandLine, ScriptDefaults) {
  const ParseResult result = Parse({"script", "demo.lua"});
  ASSERT_TRUE(result.commandLine) << result.error;
  EXPECT_EQ(result.commandLine->fps, 30);
  // Tests for absence, not for zero: without --frames there is no limit at all. The screen below
  // is checked the same way.
  EXPECT_FALSE(result.commandLine->frames);
  EXPECT_FALSE(result.commandLine->realtime);
  EXPECT_TRUE(result.commandLine->dataDir.empty());
  EXPECT_FALSE(result.commandLine->screen);
}

TEST(CommandLine, HelpAnywhere) {
  // Help wins over an otherwise complete script command, and in the next line over a missing mode.
  EXPECT_TRUE(Parse({"script", "x.lua", "--help"}).helpRequested);
  EXPECT_TRUE(Parse({"-h"}).helpRequested);
}

// One refused command line with the full error text expected for it. The views point at string
// literals, so they stay valid for the whole test run.
struct BadCase {
  std::vector<std::string_view> args;
  const char* error;
};

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, IsRefusedWithAClearMessage) {
  const ParseResult result = ParseCommandLine(GetParam().args);
  EXPECT_FALSE(result.commandLine);
  EXPECT_FALSE(result.helpRequested);
  // The whole message is compared, so any change of wording in the parser has to be made in the
  // table below as well.
  EXPECT_EQ(result.error, GetParam().error);
}

// The cases hold the bounds from outside: 0 for --frames, 1001 for --fps, 0 and 9000 for a screen
// side. An option name is not accepted as a value, so "--app --data d" reports --app, while "-5"
// does reach the number check of --fps. Options of one mode are unknown in the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(
        BadCase{{}, "missing mode: 'run' or 'script'"},
        BadCase{{"play"}, "unknown mode 'play': expected 'run' or 'script'"},
        BadCase{{"run", "--app", "a", "--data", "d", "--fps", "30"}, "unknown option '--fps' for run"},
        BadCase{{"run", "--app", "a", "--data", "d", "extra"}, "unexpected argument 'extra'"},
        BadCase{{"run", "--app", "--data", "d"}, "option '--app' needs a value"},
        BadCase{{"run", "--app", "a", "--app", "b", "--data", "d"}, "option '--app' given twice"},
        BadCase{{"script"}, "script needs a FILE.lua to run"},
        BadCase{{"script", "a.lua", "b.lua"}, "unexpected argument 'b.lua'"},
        BadCase{{"script", "a.lua", "--frames"}, "option '--frames' needs a value"},
        BadCase{{"script", "a.lua", "--frames", "0"},
                "option '--frames' needs a whole number from 1 to 9223372036854775807, not '0'"},
        BadCase{{"script", "a.lua", "--fps", "30x"}, "option '--fps' needs a whole number from 1 to 1000, not '30x'"},
        BadCase{{"script", "a.lua", "--fps", "1001"},
                "option '--fps' needs a whole number from 1 to 1000, not '1001'"},
        BadCase{{"script", "a.lua", "--fps", "-5"}, "option '--fps' needs a whole number from 1 to 1000, not '-5'"},
        BadCase{{"script", "a.lua", "--realtime", "--realtime"}, "option '--realtime' given twice"},
        BadCase{{"script", "a.lua", "--verbose"}, "unknown option '--verbose' for script"},
        BadCase{{"script", "a.lua", "--dump-ui"}, "option '--dump-ui' needs a value"},
        BadCase{{"run", "--app", "a", "--data", "d", "--dump-ui", "x"}, "unknown option '--dump-ui' for run"},
        BadCase{{"script", "a.lua", "--snapshot"}, "option '--snapshot' needs a value"},
        BadCase{{"run", "--app", "a", "--data", "d", "--snapshot", "x.png"}, "unknown option '--snapshot' for run"},
        BadCase{{"script", "a.lua", "--pictures", "p"}, "unknown option '--pictures' for script"},
        BadCase{{"run", "--pictures"}, "option '--pictures' needs a value"},
        BadCase{{"run", "--screen", "480"}, "option '--screen' needs WIDTHxHEIGHT, each from 1 to 8192 pixels, not '480'"},
        BadCase{{"script", "a.lua", "--screen", "480"},
                "option '--screen' needs WIDTHxHEIGHT, each from 1 to 8192 pixels, not '480'"},
        BadCase{{"script", "a.lua", "--screen", "0x320"},
                "option '--screen' needs WIDTHxHEIGHT, each from 1 to 8192 pixels, not '0x320'"},
        BadCase{{"script", "a.lua", "--screen", "480x320x2"},
                "option '--screen' needs WIDTHxHEIGHT, each from 1 to 8192 pixels, not '480x320x2'"},
        BadCase{{"script", "a.lua", "--screen", "480x9000"},
                "option '--screen' needs WIDTHxHEIGHT, each from 1 to 8192 pixels, not '480x9000'"}));

TEST(FrameDriver, ClockChoice) {
  CommandLine script;
  script.mode = Mode::Script;
  script.fps = 60;
  script.frames = 10;
  engine::RunnerOptions options = RunnerOptionsFor(script);
  EXPECT_EQ(options.clock, engine::ClockMode::Virtual);
  EXPECT_EQ(options.fps, 60);
  EXPECT_EQ(options.frameLimit, 10);
  // The same command line moves from the virtual to the wall clock by this flag alone; run mode
  // below uses the wall clock without it.
  script.realtime = true;
  EXPECT_EQ(RunnerOptionsFor(script).clock, engine::ClockMode::Wall);

  CommandLine run;
  run.mode = Mode::Run;
  EXPECT_EQ(RunnerOptionsFor(run).clock, engine::ClockMode::Wall);
  EXPECT_FALSE(RunnerOptionsFor(run).frameLimit);
}

// Asks the world to quit with a given code once the frame count equals frame_. A run that ends
// before that frame never sees the request.
class QuitAt : public engine::Component {
 public:
  QuitAt(std::int64_t frame, int code) : frame_(frame), code_(code) {}

 protected:
  void Update() override {
    engine::World& world = GetSceneObject()->GetWorld();
    if (world.GetTime().FrameCount() == frame_) world.RequestQuit(code_);
  }

 private:
  std::int64_t frame_;
  int code_;
};

class FrameDriverRun : public ::testing::Test {
 protected:
  FrameDriverRun() {
    // The process id keeps test processes running at the same time out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("vantor-app-test-" + std::to_string(::getpid()));
    line.mode = Mode::Script;
    line.scriptFile = "unused.lua";
    line.dataDir = folder.string();
    line.appDir = (folder / "app").string();
  }
  // The World is local to the test body, so it is gone before its folder is removed. A folder that
  // was never made is no error for remove_all.
  ~FrameDriverRun() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  CommandLine line;
};

TEST_F(FrameDriverRun, FrameLimitExitsWithThree) {
  line.frames = 5;
  engine::World world(WorldSettingsFor(line));
  // Frame 99 lies far beyond the limit of 5, so only the limit can end this run.
  world.CreateObject("q")->AddComponent<QuitAt>(99, 0);
  EXPECT_EQ(RunFrames(world, line), kExitFrameLimit);
  EXPECT_EQ(world.GetTime().FrameCount(), 5);
  // No fps is set, so the default of 30 holds, and the virtual clock makes the time exact: 5
  // frames of 1/30 s.
  EXPECT_DOUBLE_EQ(world.GetTime().Time(), 5.0 / 30.0);
}

TEST_F(FrameDriverRun, QuitRequestGivesItsCode) {
  line.frames = 100;
  engine::World world(WorldSettingsFor(line));
  // Quits in frame 4, well before the limit of 100, so the code 6 can only come from the request.
  world.CreateObject("q")->AddComponent<QuitAt>(4, 6);
  EXPECT_EQ(RunFrames(world, line), 6);
  // The run ends with the frame that asked; no further frame is counted.
  EXPECT_EQ(world.GetTime().FrameCount(), 4);
  EXPECT_EQ(world.Facts().persistentDataPath, folder.string());
  EXPECT_EQ(world.Facts().appContentPath, (folder / "app").string());
}

}  // namespace
}  // namespace Vantor::App
