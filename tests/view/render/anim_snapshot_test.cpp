// A pop-up's opening as a script plays it through `vantor script --snapshot`: the values it prints per
// step rise, and the recorded frame shows the pop-up at the curve's 0.675 of the way (scale 0.8375,
// group alpha 0.675) over the page.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "engine/render/texture.h"
#include "test_support/temp_folder.h"

namespace {

class PopupSnapshotTest : public ::testing::Test {
 protected:
  int RunScript(const std::filesystem::path& png) {
    const std::string script = std::string(VANTOR_TEST_DATA_DIR) + "/popup_opening.lua";
    const std::string command = std::string(VANTOR_EXE) + " script '" + script + "' --data '" + dir_.Path().string() +
                                "' --app '" + dir_.Path().string() + "' --frames 60 --snapshot '" + png.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output_ += buffer.data();
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  vantor_test::TempFolder dir_{"vantor-popup-"};
  std::string output_;
};

TEST_F(PopupSnapshotTest, TheOpeningGrowsAndFadesInAndTheFrameShowsIt) {
  const std::filesystem::path png = dir_.Path() / "popup.png";
  ASSERT_EQ(RunScript(png), 0) << output_;

  std::istringstream lines(output_);
  std::string line;
  float lastAlpha = 0, lastScale = 0;
  int steps = 0;
  while (std::getline(lines, line)) {
    float t = 0, alpha = 0, scale = 0;
    if (std::sscanf(line.c_str(), "t=%f alpha=%f scale=%f", &t, &alpha, &scale) != 3) continue;
    EXPECT_GE(alpha, lastAlpha) << line;  // the first two steps both report the start
    EXPECT_GT(scale, lastScale) << line;
    lastAlpha = alpha;
    lastScale = scale;
    ++steps;
  }
  EXPECT_EQ(steps, 16) << output_;  // 30 steps a second up to t = 0.5, the first at t = 0
  EXPECT_GT(lastAlpha, 0.6f);

  std::ifstream in(png, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const engine::TextureData image = engine::DecodePng(bytes, png.string());
  ASSERT_EQ(image.width, 1334);
  ASSERT_EQ(image.height, 750);
  auto pixel = [&](int x, int y) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // The pop-up's colour at alpha 0.675 over the page's.
  const std::array<int, 3> blended = pixel(667, 375);
  EXPECT_NEAR(blended[0], 176, 2);
  EXPECT_NEAR(blended[1], 128, 2);
  EXPECT_NEAR(blended[2], 63, 2);
  // 600 x 400 at 0.8375: x from 415.75 to 918.25, y from 207.5 to 542.5.
  EXPECT_EQ(pixel(420, 375), blended);
  EXPECT_EQ(pixel(914, 375), blended);
  EXPECT_EQ(pixel(667, 212), blended);
  const std::array<int, 3> page{38, 51, 89};  // (0.15, 0.2, 0.35)
  EXPECT_EQ(pixel(410, 375), page);
  EXPECT_EQ(pixel(924, 375), page);
  EXPECT_EQ(pixel(667, 202), page);
}

}  // namespace
