// The UI demo's screens against committed pictures: the rasteriser is deterministic, so a picture
// that differs by one pixel means the layout, a graphic's mesh, the text or the input changed. On a
// mismatch the actual picture is written to the build's test output and named in the failure; when
// the change is wanted, that file becomes the new golden.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>

#include "engine/render/texture.h"
#include "test_support/files.h"
#include "test_support/run_command.h"
#include "test_support/temp_folder.h"

namespace {

engine::TextureData ReadPng(const std::filesystem::path& path) {
  const std::string bytes = vantor_test::ReadFile(path);
  return engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), path.string());
}

// Empty when both pictures are the same; else what differs.
std::string Difference(const engine::TextureData& expected, const engine::TextureData& actual) {
  std::ostringstream out;
  if (expected.width != actual.width || expected.height != actual.height) {
    out << "size " << actual.width << " x " << actual.height << ", expected " << expected.width << " x "
        << expected.height;
    return out.str();
  }
  std::size_t differing = 0, first = 0;
  for (std::size_t i = 0; i < actual.rgba.size(); i += 4) {
    if (std::equal(&actual.rgba[i], &actual.rgba[i] + 4, &expected.rgba[i])) continue;
    if (differing++ == 0) first = i / 4;
  }
  if (differing == 0) return {};
  const std::size_t width = static_cast<std::size_t>(actual.width);
  out << differing << " pixels differ, the first at x " << first % width << ", row " << first / width
      << " from the top";
  return out.str();
}

class GoldenScreenTest : public ::testing::Test {
 protected:
  // Runs the demo as `make demo` does; returns its exit code.
  int RunDemo() {
    const vantor_test::CommandResult run = vantor_test::RunCommand(
        std::string("'") + VANTOR_UI_DEMO + "' '" + VANTOR_BINARY_DIR + "' '" + pictures_.string() + "' 2>&1");
    output_ = run.output;
    return run.exitCode;
  }

  // Compares one screen with its golden; on a mismatch the actual picture goes to the test output.
  void ExpectScreenMatches(const std::string& name) {
    SCOPED_TRACE(name);
    const std::filesystem::path actualFile = pictures_ / (name + ".png");
    const std::filesystem::path goldenFile = std::filesystem::path(VANTOR_GOLDEN_DIR) / ("ui_demo_" + name + ".png");
    ASSERT_TRUE(std::filesystem::exists(actualFile)) << "the demo wrote no " << actualFile << "\n" << output_;
    const engine::TextureData actual = ReadPng(actualFile);
    std::string difference = "no golden picture";
    if (std::filesystem::exists(goldenFile)) difference = Difference(ReadPng(goldenFile), actual);
    if (difference.empty()) return;
    const std::filesystem::path kept = std::filesystem::path(VANTOR_ACTUAL_DIR) / ("ui_demo_" + name + ".png");
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(actualFile, kept, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << goldenFile << ": " << difference << "; the actual picture is " << kept;
  }

  vantor_test::TempFolder dir_{"vantor-ui-golden-"};
  std::filesystem::path pictures_ = dir_.Path() / "pictures";
  std::string output_;
};

TEST_F(GoldenScreenTest, TheDemoScreensLookAsCommittedBeforeAndAfterTheirInput) {
  ASSERT_EQ(RunDemo(), 0) << output_;
  for (const char* name : {"01-start", "02-after-taps", "03-after-drag"}) ExpectScreenMatches(name);
}

}  // namespace
