// The text demo of `make demo`, run as a child process on the sample package's modules: every check of
// the script passes (it exits 1 otherwise), the typewriter and the rolling number end where they should
// and the picture is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support/run_command.h"
#include "test_support/temp_folder.h"

namespace {

TEST(TextDemo, RunsToItsEndAndWritesItsPicture) {
  vantor_test::TempFolder pictures("vantor_text_demo_");
  const vantor_test::CommandResult run = vantor_test::RunCommand(
      "VANTOR_UI_PICTURES='" + pictures.Path().string() + "' '" + VANTOR_EXE + "' script '" + VANTOR_TEXT_DEMO +
      "' --app '" + VANTOR_SAMPLE_APP + "' --frames 400 --screen 480x320 2>/dev/null");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Outlined: 153 glyphs, 918 vertices"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("after 4 s: typed 'Typed one letter at a time.', number 12500"), std::string::npos)
      << run.output;
  EXPECT_TRUE(std::filesystem::exists(pictures.Path() / "text-screen.png"));
}

}  // namespace
