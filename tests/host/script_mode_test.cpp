// `vantor script`: the exit codes of its three endings and the sample, run as a child process.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_support/run_command.h"
#include "test_support/temp_folder.h"

namespace {

using RunResult = vantor_test::CommandResult;  // standard output and standard error

class ScriptModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::create_directories(dir_ / "app");
  }

  RunResult RunFile(const std::filesystem::path& file, const std::string& extra = "") {
    return vantor_test::RunCommand(std::string(VANTOR_EXE) + " script '" + file.string() + "' --data '" +
                                   (dir_ / "data").string() + "' --app '" + (dir_ / "app").string() + "' " + extra +
                                   " 2>&1");
  }

  RunResult Run(const std::string& code, const std::string& extra = "--frames 120") {
    const std::filesystem::path file = dir_ / "entry.lua";
    std::ofstream(file) << code;
    return RunFile(file, extra);
  }

  vantor_test::TempFolder dir_{"vantor-script-mode-"};
};

TEST_F(ScriptModeTest, EndingsGiveTheirExitCodes) {
  struct Case {
    const char* code;
    int exitCode;
    const char* output;
  };
  const Case cases[] = {
      {"os.exit(7)", 7, ""},
      {"print('before'); os.exit(0); print('after')", 0, "before"},
      {"local t = nil\nfunction f() return t.x end\nf()", 1, "stack traceback:"},
      {"-- never exits", 3, ""},
      {"Vantor.PLua.Delay(function() os.exit(5) end, 0.5)", 5, ""},
      {"Vantor.PLua.Delay(function() error('late failure') end, 0.2)", 1, "late failure"},
      {"local x = = 1", 1, "entry.lua:1:"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.code);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.code << "\n" << r.output;
    EXPECT_NE(r.output.find(c.output), std::string::npos) << c.code << "\n" << r.output;
  }
  EXPECT_EQ(Run("print('before'); os.exit(0); print('after')").output.find("after"), std::string::npos);
}

// A script function called back from a layer below the host (the loader's per-frame pass, the database
// worker's results) fails the run as the host's own calls do, with the callback's traceback. The
// callbacks run on frames after the entry chunk, so the wall clock gives the workers their time.
TEST_F(ScriptModeTest, AFailingCallbackEndsTheRunWhicheverLayerCalledIt) {
  struct Case {
    const char* layer;
    std::string code;
    const char* message;
  };
  const std::string database = (dir_ / "data" / "callbacks.db").string();
  const Case cases[] = {
      {"loader",
       "local L = Vantor.Loader\n"
       "L.ResourcesLoader.LoadAsset('missing.u3d', 'thing', L.CacheManager.Typeof_String, nil,\n"
       "  function(req) error('the load ended') end, 0)",
       "entry.lua:3: the load ended"},
      {"database",
       "local db = SQLite()\n"
       "db:InitConnection('" + database + "')\n"
       "db:ASyncExecute(function() error('the statement ran') end, nil, nil, 'CREATE TABLE t(x)')",
       "entry.lua:3: the statement ran"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.code, "--realtime --frames 300");
    EXPECT_EQ(r.exitCode, 1) << c.layer << "\n" << r.output;
    const std::size_t reported = r.output.find(c.message);
    ASSERT_NE(reported, std::string::npos) << c.layer << "\n" << r.output;
    EXPECT_NE(r.output.find("stack traceback:", reported), std::string::npos) << c.layer << "\n" << r.output;
  }
}

TEST_F(ScriptModeTest, EntryChunkSeesEveryExportedClassAndTheLoader) {
  const RunResult r = Run(R"lua(
    assert(Vantor.Utils.CUtils and Vantor.Cryptograph.CryptographHelper and Vantor.PLua and Vector3 and SceneObject)
    local ok, err = pcall(require, "not.there")
    assert(not ok and err:find("cannot find the script 'not+there'", 1, true), err)
    os.exit(0)
  )lua");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(ScriptModeTest, SampleRunsToItsEnd) {
  const RunResult r = RunFile(std::filesystem::path(VANTOR_SOURCE_DIR) / "samples" / "scripts" / "demo.lua",
                              "--frames 300");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* line : {"demo: lsqlite3 stored 3 heroes, strongest Bob", "first Bob level 5",
                           "demo: MultipleRequires item 2 (next frame)", "called back with 'goodbye'"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
}

}  // namespace
