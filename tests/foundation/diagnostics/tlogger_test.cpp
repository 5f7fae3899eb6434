// TLogger: line format and heads, the information file, and the warning hand-off to the crash reporter.
// The logger's state is process-wide: the test before Init must run first in this program (tests run in
// the order they are written).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"
#include "foundation/diagnostics/tlogger.h"
#include "test_support/log_capture.h"
#include "../test_support.h"

namespace {

using Vantor::Utils::CUtils;
using vantor_test::LogCapture;
using foundation_test::FoundationWorld;
using foundation_test::TempWorld;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct RecordingCrashLog : ICrashReportLog {
  void Log(Level level, std::string_view message) override { calls.push_back({level, std::string(message)}); }
  std::vector<std::pair<Level, std::string>> calls;
};

TEST(TLogger, AddUpLogInfoBeforeInitFails) {
  EXPECT_TRUE(TLogger::infopath().empty());
  EXPECT_THROW(TLogger::AddUpLogInfo("too early"), std::invalid_argument);
}

TEST(TLogger, LineFormatAndHeads) {
  LogCapture log;
  TLogger::LogSys("start");
  TLogger::Log("Cast Time", "x");
  TLogger::Dbg("ui", "open");
  TLogger::Err("net", "lost");
  TLogger::Log("", "");
  const std::vector<std::pair<engine::LogLevel, std::string>> expected = {
      {engine::LogLevel::Info, "[Log][sys_cs] start"},
      {engine::LogLevel::Info, "[Log][Cast Time] x"},
      {engine::LogLevel::Info, "[DEBUG][ui] open"},
      {engine::LogLevel::Warning, "[FBI WARNING][net] lost"},
      {engine::LogLevel::Info, "[Log][] "},
  };
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i].level, expected[i].first) << i;
    EXPECT_EQ(lines[i].text, expected[i].second) << i;
  }
  EXPECT_EQ(TLogger::BindColor("#ff0000", "#00ff00", "Log", "Cast Time", "x"), "[Log][Cast Time] x");
  EXPECT_EQ(TLogger::BindColor("", "", "Log", "Cast Time", "x"), "[Log][Cast Time] x");
  EXPECT_TRUE(TLogger::logpath().empty());
}

TEST(TLogger, CreateSign) {
  EXPECT_EQ(TLogger::CreateSign("a", "k", 100, 5), Vantor::Cryptograph::CryptographHelper::Md5String("ka1005"));
  EXPECT_EQ(TLogger::CreateSign("app", "key", -3, 0), Vantor::Cryptograph::CryptographHelper::Md5String("keyapp-30"));
}

TEST(TLogger, InitMakesTheFolderAndAppendsLines) {
  TempWorld world{FoundationWorld()};
  const std::string folder = CUtils::realPersistentDataPath();
  ASSERT_FALSE(std::filesystem::exists(folder));
  TLogger::Init();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(TLogger::infopath(), folder + "/ablog.txt");
  TLogger::AddUpLogInfo("first");
  TLogger::AddUpLogInfo("");
  TLogger::AddUpLogInfo("third \xE4\xB8\xAD");
  EXPECT_EQ(ReadFile(TLogger::infopath()), "first\n\nthird \xE4\xB8\xAD\n");
  TLogger::Init();  // a second Init keeps appending to the same file
  TLogger::AddUpLogInfo("fourth");
  EXPECT_EQ(ReadFile(TLogger::infopath()), "first\n\nthird \xE4\xB8\xAD\nfourth\n");

  // The file cannot be opened once its folder is gone: an error, not a silent loss.
  std::filesystem::remove_all(folder);
  EXPECT_THROW(TLogger::AddUpLogInfo("lost"), std::runtime_error);
}

TEST(TLogger, OnlyWarningsReachTheCrashReporterOnce) {
  TempWorld world{FoundationWorld()};
  LogCapture quiet;
  engine::Log::DispatchPending();  // lines left by earlier tests in this process go to their own hooks
  auto crash = std::make_shared<RecordingCrashLog>();
  TLogger::SetCrashReportLog(crash);
  TLogger::Init();
  TLogger::Init();  // hooks once, however often it runs

  engine::Log::Warning("disk low");
  engine::Log::Error("an error");
  engine::Log::Info("an info line");
  TLogger::Err("net", "lost");
  EXPECT_TRUE(crash->calls.empty());  // the event is raised during the frame, on the main thread
  world.Frame();

  ASSERT_EQ(crash->calls.size(), 2u);
  const std::regex format(R"(Warning:(.*) \r\n  ,\r\n \d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(crash->calls[0].second, match, format)) << crash->calls[0].second;
  EXPECT_EQ(match[1], "disk low");
  EXPECT_EQ(crash->calls[0].first, ICrashReportLog::Level::Warning);
  ASSERT_TRUE(std::regex_match(crash->calls[1].second, match, format)) << crash->calls[1].second;
  EXPECT_EQ(match[1], "[FBI WARNING][net] lost");

  // The stack trace goes between the two line breaks.
  crash->calls.clear();
  TLogger::LogCallback("cond", "at Foo()", engine::LogLevel::Warning);
  TLogger::LogCallback("cond", "at Foo()", engine::LogLevel::Error);
  ASSERT_EQ(crash->calls.size(), 1u);
  EXPECT_EQ(crash->calls[0].second.rfind("Warning:cond \r\n at Foo() ,\r\n ", 0), 0u);

  // Without a crash reporter warnings go nowhere else.
  TLogger::SetCrashReportLog(nullptr);
  engine::Log::Warning("after");
  world.Frame();
  EXPECT_EQ(crash->calls.size(), 1u);
}

}  // namespace
