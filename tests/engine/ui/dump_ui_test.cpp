// `vantor script --dump-ui FILE` and `--snapshot FILE.png`: the UI a script built, written as text or as
// a picture once the run ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/content/content_error.h"
#include "engine/render/texture.h"
#include "test_support/run_command.h"
#include "test_support/temp_folder.h"

namespace {

// The program runs as a separate process, so a test can judge it by its exit code, its output and
// the file it leaves behind.
class DumpUiTest : public ::testing::Test {
 protected:
  // Runs the script with `option` (--dump-ui or --snapshot) into the temporary folder; returns the exit code.
  int Run(const std::string& code, const std::filesystem::path& dump, const std::string& option = "--dump-ui") {
    const std::filesystem::path file = dir_.Path() / "entry.lua";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the command reads it.
    std::ofstream(file) << code;
    // The single quotes keep paths with spaces together, and 2>&1 joins error messages to the
    // captured output, where the tests look for them.
    const vantor_test::CommandResult run = vantor_test::RunCommand(
        std::string(VANTOR_EXE) + " script '" + file.string() + "' --data '" + dir_.Path().string() + "' --app '" +
        dir_.Path().string() + "' --frames 5 " + option + " '" + dump.string() + "' 2>&1");
    // Appended, so a failure message shows the output of all runs in the test.
    output_ += run.output;
    return run.exitCode;
  }

  vantor_test::TempFolder dir_{"vantor-dump-ui-"};
  std::string output_;
};

TEST_F(DumpUiTest, TheTreeAndTheLastFramesDrawListAreWrittenAtTheEndOfTheRun) {
  const std::filesystem::path dump = dir_.Path() / "ui.txt";
  // The script itself ends the run, from a delayed call after its body has built the UI. The dump
  // must be written on that way out too.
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
  // A missing or empty file leaves the text empty, and the searches below then fail.
  text << in.rdbuf();
  const std::string dumped = text.str();
  EXPECT_NE(dumped.find("Hud (active) rect (-667, -375, 1334, 750) at (667, 375, 0)\n"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("    : Image color=(1, 1, 1, 1) sprite=none type=Filled fill=0.5 horizontal origin=0\n"),
            std::string::npos)
      << dumped;
  EXPECT_NE(dumped.find("canvas Hud: overlay, order 0, scale 1, camera -, 1 items\n"), std::string::npos) << dumped;
  // Bar is 100 wide, from -50 to 50. A fill of 0.5 from the left ends at -50 + 0.5 * 100 = 0, and
  // the texture coordinate is cut at 0.5 as well.
  EXPECT_NE(dumped.find("    (0, 50, 0) uv (0.5, 1) color (255, 255, 255, 255)\n"), std::string::npos) << dumped;
}

TEST_F(DumpUiTest, AnUnwritableDumpFailsTheRun) {
  // The folder "missing" is not created, so the file cannot be opened. The script asks for exit
  // code 0, but the failed write must turn it into 1.
  EXPECT_EQ(Run("os.exit(0)", dir_.Path() / "missing" / "ui.txt"), 1);
  EXPECT_NE(output_.find("cannot write the UI dump to"), std::string::npos) << output_;
}

}  // namespace

namespace {

// Takes over Run() and the temporary folder and passes --snapshot as the option.
class SnapshotRunTest : public DumpUiTest {};

TEST_F(SnapshotRunTest, ThePictureOfTheLastFrameIsWrittenAtTheEndOfTheRun) {
  const std::filesystem::path picture = dir_.Path() / "frame.png";
  // A red panel, then a half-transparent white one over its left half; the last frame shows both.
  const int code = Run(R"lua(
    local hud = RectTransform.CreateObject("Hud", nil)
    hud:AddComponent("Canvas")
    local panel = RectTransform.CreateObject("Panel", hud.transform):AddComponent("Image")
    panel.color = Color(1, 0, 0, 1)
    panel.rectTransform.sizeDelta = Vector2(200, 100)
    local veil = RectTransform.CreateObject("Veil", panel.transform):AddComponent("Image")
    veil.color = Color(1, 1, 1, 0.5)
    veil.rectTransform.sizeDelta = Vector2(100, 100)
    veil.rectTransform.anchoredPosition = Vector2(-50, 0)
    Vantor.PLua.Delay(function() os.exit(0) end, 0.05)
  )lua", picture, "--snapshot");
  ASSERT_EQ(code, 0) << output_;
  // Binary mode, since a text stream may translate line endings and damage the picture on some
  // platforms.
  std::ifstream in(picture, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  engine::TextureData image;
  ASSERT_NO_THROW(image = engine::DecodePng(bytes, picture.string()));
  ASSERT_EQ(image.width, 1334);
  ASSERT_EQ(image.height, 750);
  // Rows top first: screen pixel (x, y from the bottom) is at row 749 - y.
  const auto pixel = [&image](int x, int y) {
    // Four bytes per pixel, row by row. For pixel (0, 0) the row is 749, the last one stored, and
    // the offset is 749 * 1334 * 4 = 3996664.
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(749 - y) * 1334 + static_cast<std::size_t>(x)) * 4];
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  EXPECT_EQ(pixel(0, 0), (std::vector<int>{0, 0, 0, 255}));
  // Panel covers x 567 to 767 and y 325 to 425 around the screen's centre. Veil covers its left
  // half, up to x 667, so x 700 is plain red.
  EXPECT_EQ(pixel(700, 375), (std::vector<int>{255, 0, 0, 255}));
  // Half white over red: red stays 255, while green and blue become 0.5 * 255 = 127.5, stored as
  // 128.
  EXPECT_EQ(pixel(600, 375), (std::vector<int>{255, 128, 128, 255}));
  // One pixel outside the lower left corner, and then the first pixel inside it: together they
  // catch a picture that is shifted or flipped.
  EXPECT_EQ(pixel(566, 324), (std::vector<int>{0, 0, 0, 255}));
  EXPECT_EQ(pixel(567, 325), (std::vector<int>{255, 128, 128, 255}));
}

TEST_F(SnapshotRunTest, AnUnwritableSnapshotFailsTheRun) {
  // As with the dump, a failed write outweighs the script's own exit code 0.
  EXPECT_EQ(Run("os.exit(0)", dir_.Path() / "missing" / "frame.png", "--snapshot"), 1);
  EXPECT_NE(output_.find("cannot write the snapshot to"), std::string::npos) << output_;
}

}  // namespace
