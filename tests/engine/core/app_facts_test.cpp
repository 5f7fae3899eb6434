// Application facts: enumeration names both ways, and desktop defaults.

#include <gtest/gtest.h>

#include "engine/core/app_facts.h"

namespace engine {
namespace {

// Checks that names and enumeration values convert both ways, and that a default-constructed
// AppFacts is usable without any setup. The round trips go from value to name and back, so a
// missing or duplicated name shows up as a mismatch. Parsing is exact: wrong case, empty text and
// unknown words give nullopt.
TEST(AppFacts, EveryLanguageNameRoundTrips) {
  // Relies on Unknown having the highest value; a language numbered after it would go untested.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<SystemLanguage>(i);
    const std::string_view name = SystemLanguageName(language);
    ASSERT_FALSE(name.empty()) << i;
    EXPECT_EQ(ParseSystemLanguage(name), language) << name;
  }
  EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
  // The numbers are pinned too, so renumbering the enumeration fails here even if the names still
  // match.
  EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
  EXPECT_EQ(static_cast<int>(SystemLanguage::ChineseSimplified), 40);
  EXPECT_EQ(ParseSystemLanguage("english"), std::nullopt);
  EXPECT_EQ(ParseSystemLanguage(""), std::nullopt);
}

TEST(AppFacts, ReachabilityNamesRoundTrip) {
  const NetworkReachability all[] = {NetworkReachability::NotReachable,
                                     NetworkReachability::ReachableViaCarrierDataNetwork,
                                     NetworkReachability::ReachableViaLocalAreaNetwork};
  for (const auto value : all) EXPECT_EQ(ParseNetworkReachability(NetworkReachabilityName(value)), value);
  EXPECT_EQ(NetworkReachabilityName(NetworkReachability::ReachableViaLocalAreaNetwork), "ReachableViaLocalAreaNetwork");
  EXPECT_EQ(ParseNetworkReachability("WIFI"), std::nullopt);
}

TEST(AppFacts, DefaultsDescribeAReachableDesktopAndMemoryIsSettable) {
  AppFacts facts;
  EXPECT_EQ(facts.reachability, NetworkReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(facts.systemLanguage, SystemLanguage::English);
  EXPECT_GT(facts.screenWidth, 0);
  EXPECT_GT(facts.screenHeight, 0);
  EXPECT_FALSE(facts.persistentDataPath.empty());
  facts.memory.totalReservedBytes = 130ull << 20;
  // 130 << 20 is 136314880 bytes; dividing by 1048576 gives 130 again.
  EXPECT_EQ(facts.memory.totalReservedBytes / (1 << 20), 130u);
}

}  // namespace
}  // namespace engine
