// CUtils folders, full paths, the Unix time of local times and the timing marks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <latch>
#include <string>
#include <thread>

#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"
#include "test_support/log_capture.h"
#include "../test_support.h"

namespace {

using Vantor::Utils::CUtils;
using vantor_test::LogCapture;
using foundation_test::FoundationWorld;
using foundation_test::TempWorld;

constexpr std::string_view kPlatform = "c31b32364ce19ca8fcd150a417ecce58";

// Folder caches are process-wide, so every folder property is checked in this one test, against one World.
TEST(CUtilsFiles, FoldersComeFromTheEngineFactsAndAreCached) {
  TempWorld world{FoundationWorld([](engine::AppFacts& f) { f.appIdentifier = "com.vantor.test"; })};
  const std::string pf(kPlatform);
  CUtils::SetRealPersistentDataPath("ignored");
  CUtils::SetRealStreamingAssetsPath("ignored");
  EXPECT_EQ(CUtils::realPersistentDataPath(), world.Data() + "/" + pf);
  EXPECT_EQ(CUtils::GetRealPersistentDataPath(), world.Data() + "/" + pf);
  EXPECT_EQ(CUtils::realStreamingAssetsPath(), world.App() + "/" + pf);
  EXPECT_EQ(CUtils::GetRealStreamingAssetsPath(), world.App() + "/" + pf);
  EXPECT_EQ(CUtils::androidFileStreamingAssetsPath(), (world.Root() / "base.apk").string() + "!assets/" + pf);
  EXPECT_EQ(CUtils::uncompressStreamingAssetsPath(), world.Data() + "/local");
  EXPECT_EQ(CUtils::realUncompressStreamingAssetsPath(), world.Data() + "/local/" + pf);
  EXPECT_EQ(CUtils::bundleIdentifier(), "com.vantor.test");

  // Cached: a change of the facts is seen only after the setter clears the cache.
  const std::string before = CUtils::realPersistentDataPath();
  world.World().Facts().persistentDataPath = "/elsewhere";
  EXPECT_EQ(CUtils::realPersistentDataPath(), before);
  EXPECT_EQ(CUtils::uncompressStreamingAssetsPath(), world.Data() + "/local");
  CUtils::SetRealPersistentDataPath("the value is ignored");
  EXPECT_EQ(CUtils::realPersistentDataPath(), "/elsewhere/" + pf);
  world.World().Facts().persistentDataPath = world.Data();
  CUtils::SetRealPersistentDataPath({});
}

// The two content folders, read for every request, are kept per thread: a cache cleared on one thread
// is seen by the next read on a thread that had read it before.
TEST(CUtilsFiles, AClearedFolderReachesAThreadThatReadItBefore) {
  TempWorld world{FoundationWorld()};
  const std::string pf(kPlatform);
  CUtils::SetRealPersistentDataPath({});
  const std::string before = CUtils::realPersistentDataPath();
  const std::string bundle = before + "/ui/main.u3d";
  std::latch firstRead(1), cleared(1);
  std::string seenBefore, seenAfter;
  bool insideBefore = false, insideAfter = true;
  std::thread reader([&] {
    seenBefore = CUtils::realPersistentDataPath();
    insideBefore = CUtils::StartsWithRealContentFolder(bundle);
    firstRead.count_down();
    cleared.wait();
    seenAfter = CUtils::realPersistentDataPath();
    insideAfter = CUtils::StartsWithRealContentFolder(bundle);
  });
  firstRead.wait();
  world.World().Facts().persistentDataPath = "/elsewhere";
  CUtils::SetRealPersistentDataPath("the value is ignored");
  EXPECT_EQ(CUtils::realPersistentDataPath(), "/elsewhere/" + pf);
  cleared.count_down();
  reader.join();
  EXPECT_EQ(seenBefore, before);
  EXPECT_TRUE(insideBefore);
  EXPECT_EQ(seenAfter, "/elsewhere/" + pf);
  EXPECT_FALSE(insideAfter);
  world.World().Facts().persistentDataPath = world.Data();
  CUtils::SetRealPersistentDataPath({});
}

// The caches outlive a World; the foundation's test reset is what lets the next World's folders show.
TEST(CUtilsFiles, TheTestResetLetsEveryFolderFollowTheNextWorld) {
  const std::string pf(kPlatform);
  auto folders = [] {
    return std::vector<std::string>{CUtils::realPersistentDataPath(), CUtils::realStreamingAssetsPath(),
                                    CUtils::androidFileStreamingAssetsPath(), CUtils::uncompressStreamingAssetsPath(),
                                    CUtils::realUncompressStreamingAssetsPath()};
  };
  std::vector<std::string> first;
  {
    TempWorld world{FoundationWorld()};
    std::ofstream(world.Data() + "/here.txt") << "x";
    CUtils::GetFileFullPath("here.txt");
    ASSERT_TRUE(CUtils::currPersistentExist());
    first = folders();
  }
  TempWorld world{FoundationWorld()};
  EXPECT_FALSE(CUtils::currPersistentExist());
  const std::vector<std::string> expected{world.Data() + "/" + pf, world.App() + "/" + pf,
                                          (world.Root() / "base.apk").string() + "!assets/" + pf,
                                          world.Data() + "/local", world.Data() + "/local/" + pf};
  EXPECT_EQ(folders(), expected);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], expected[i]) << i;
}

TEST(CUtilsFiles, GetFileFullPathPrefersThePersistentFolder) {
  TempWorld world{FoundationWorld([](engine::AppFacts& f) { f.appIdentifier = "com.vantor.test"; })};
  std::ofstream(world.Data() + "/only_here.txt") << "x";
  EXPECT_EQ(CUtils::GetFileFullPath("only_here.txt"), "file://" + world.Data() + "/only_here.txt");
  EXPECT_TRUE(CUtils::currPersistentExist());
  EXPECT_EQ(CUtils::GetFileFullPath("missing.txt"), "file://" + world.App() + "/missing.txt");
  EXPECT_FALSE(CUtils::currPersistentExist());
  CUtils::SetCurrPersistentExist(true);
  EXPECT_TRUE(CUtils::currPersistentExist());

  // Hashed and unhashed asset paths inside the platform folder.
  const std::string pf(kPlatform);
  const std::string hashed = CUtils::GetRightFileName("ui/a.u3d");
  EXPECT_EQ(CUtils::GetAssetFullPath("ui/a.u3d"), "file://" + world.App() + "/" + pf + "/" + hashed);
  EXPECT_EQ(CUtils::GetAssetOriginalFullPath("ui/a.u3d"), "file://" + world.App() + "/" + pf + "/ui/a.u3d");

  // An app-content folder that is already a URL gets no "file://".
  world.World().Facts().appContentPath = "jar:file:///base.apk!/assets";
  EXPECT_EQ(CUtils::GetFileFullPath("x.u3d"), "jar:file:///base.apk!/assets/x.u3d");
}

// Runs body with TZ set to zone, restoring the previous zone afterwards.
template <class Body>
void WithTimeZone(const char* zone, Body&& body) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", zone, 1);
  tzset();
  body();
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

std::tm Local(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  return t;
}

TEST(CUtilsTime, ConvertDateTimeIntUsesTheOffsetOfThatMoment) {
  struct Case {
    const char* zone;
    std::tm local;
    std::int32_t unix;
  };
  const Case cases[] = {
      {"UTC", Local(1970, 1, 1, 0, 0, 0), 0},
      {"UTC", Local(2024, 1, 15, 12, 0, 0), 1705320000},
      {"Europe/Berlin", Local(2024, 1, 15, 12, 0, 0), 1705316400},   // winter, +1
      {"Europe/Berlin", Local(2024, 7, 15, 12, 0, 0), 1721037600},   // summer, +2 (the epoch's offset is +1)
      {"Europe/Berlin", Local(2024, 10, 27, 2, 30, 0), 1729989000},  // occurs twice: the earlier (+2)
      {"Europe/Berlin", Local(2024, 3, 31, 2, 30, 0), 1711848600},   // skipped: read with the offset before (+1)
      {"Asia/Tokyo", Local(2024, 7, 15, 12, 0, 0), 1721012400},
      {"America/New_York", Local(2024, 7, 15, 12, 0, 0), 1721059200},
  };
  for (const Case& c : cases) {
    WithTimeZone(c.zone, [&] { EXPECT_EQ(CUtils::ConvertDateTimeInt(c.local), c.unix) << c.zone; });
  }
  // The current local time gives the current Unix time.
  const std::time_t now = std::time(nullptr);
  WithTimeZone("Europe/Berlin", [&] {
    EXPECT_NEAR(static_cast<double>(CUtils::ConvertDateTimeInt(CUtils::LocalNow())), static_cast<double>(now), 2.0);
  });
}

TEST(CUtilsTime, DebugCastTimeLogsTheMarkAndRestartsTheInterval) {
  TempWorld world{FoundationWorld([](engine::AppFacts& f) { f.appIdentifier = "com.vantor.test"; })};
  world.Frame();
  world.Frame();
  LogCapture log;
  const double first = CUtils::DebugCastTime("");
  EXPECT_TRUE(log.Lines().empty());  // empty tips: nothing logged
  const double second = CUtils::DebugCastTime("Step");
  EXPECT_GE(second, first);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
  const std::string& text = lines[0].text;
  // "[Log][Cast Time] Step Cast(<s>s) runtime(<ms>ms),frame=2"
  EXPECT_EQ(text.rfind("[Log][Cast Time] Step Cast(", 0), 0u) << text;
  EXPECT_NE(text.find("s) runtime("), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 11), "ms),frame=2") << text;
  // The interval since the previous mark (the empty one moved it) is small.
  const std::string seconds = text.substr(27, text.find("s)") - 27);
  EXPECT_LT(std::stod(seconds), 5.0) << text;
}

}  // namespace
