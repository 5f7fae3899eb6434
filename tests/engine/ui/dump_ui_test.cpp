// `vantor script --dump-ui FILE`: the UI a script built, written as text once the run ends.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "test_support/temp_folder.h"

namespace {

class DumpUiTest : public ::testing::Test {
 protected:
  // Runs the script with --dump-ui into the temporary folder; returns the exit code.
  int Run(const std::string& code, const std::filesystem::path& dump) {
    const std::filesystem::path file = dir_.Path() / "entry.lua";
    std::ofstream(file) << code;
    const std::string command = std::string(VANTOR_EXE) + " script '" + file.string() + "' --data '" +
                                dir_.Path().string() + "' --app '" + dir_.Path().string() + "' --frames 5 --dump-ui '" +
                                dump.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output_ += buffer.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  vantor_test::TempFolder dir_{"vantor-dump-ui-"};
  std::string output_;
};

TEST_F(DumpUiTest, TheTreeAndTheLastFramesDrawListAreWrittenAtTheEndOfTheRun) {
  const std::filesystem::path dump = dir_.Path() / "ui.txt";
  const int code = Run(R"lua(
    local canvasObject = RectTransform.CreateObject("Hud", nil)
    canvasObject:AddComponent("Canvas")
    local bar = RectTransform.CreateObject("Bar", canvasObject.transform):AddComponent("Image")
    bar.type = Image.Type.Filled
    bar.fillAmount = 0.5
    Vantor.PLua.Delay(function() os.exit(0) end, 0.05)
  )lua", dump);
  ASSERT_EQ(code, 0) << output_;
  std::ifstream in(dump);
  std::stringstream text;
  text << in.rdbuf();
  const std::string dumped = text.str();
  EXPECT_NE(dumped.find("Hud (active) rect (-667, -375, 1334, 750) at (667, 375, 0)\n"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("    : Image color=(1, 1, 1, 1) sprite=none type=Filled fill=0.5 horizontal origin=0\n"),
            std::string::npos)
      << dumped;
  EXPECT_NE(dumped.find("canvas Hud: overlay, order 0, scale 1, camera -, 1 items\n"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("    (0, 50, 0) uv (0.5, 1) color (255, 255, 255, 255)\n"), std::string::npos) << dumped;
}

TEST_F(DumpUiTest, AnUnwritableDumpFailsTheRun) {
  EXPECT_EQ(Run("os.exit(0)", dir_.Path() / "missing" / "ui.txt"), 1);
  EXPECT_NE(output_.find("cannot write the UI dump to"), std::string::npos) << output_;
}

}  // namespace
