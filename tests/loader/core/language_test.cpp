// Language tables loaded through the loader: table names, the English fallback, the unloading of a
// table's bundle, and the start-up wait that ends by its six-second limit on the virtual clock.
#include "core_fixture.h"
#include "engine/core/scene_object.h"
#include "foundation/text/localization.h"
#include "foundation/text/wait_for_language_has_been_set.h"

namespace loader_core_test {
namespace {

using Vantor::Localization;
using Vantor::WaitForLanguageHasBeenSet;

class LanguageTest : public CoreTest {
 protected:
  // The table of `language` as its own bundle in the app content (tables are read from there, so a
  // cold start has them before anything is unpacked).
  static void Table(const std::string& language, const std::string& text) {
    const std::string name = Localization::TableName(language);
    const std::string bundle = CUtils::GetRightFileName(name + ".u3d");
    engine::BundleWriter w(bundle);
    w.AddAsset(engine::AssetType::Bytes, name, {text.begin(), text.end()});
    w.WriteFile(AppContent() / bundle);
  }
};

TEST_F(LanguageTest, AMissingTableFallsBackToEnglish) {
  Table("English", "\xEF\xBB\xBFhello=Hello\r\nbye = Bye\\nnow\r\n");
  world_->Prefs().SetString(Localization::KEY_LAN, "French");
  EXPECT_EQ(Localization::language(), "French");
  ASSERT_TRUE(RunUntil([] { return Localization::localizationHasBeenSet(); }));
  EXPECT_EQ(Localization::language(), "English");
  EXPECT_EQ(Localization::Get("hello"), "Hello");  // the byte-order mark is not part of the key
  EXPECT_EQ(Localization::Get("bye"), "Bye\nnow");
  EXPECT_EQ(world_->Prefs().GetString(Localization::KEY_LAN), "French");  // the stored choice stays
  const std::string englishBundle = CUtils::GetRightFileName(Localization::TableName("English") + ".u3d");
  EXPECT_EQ(CacheManager::TryGetCache(StringToHash(englishBundle)), nullptr) << "the table's bundle is dropped";
}

TEST_F(LanguageTest, NothingStoredReadsChineseAndChineseSimplifiedUsesItsTable) {
  Table("Chinese", "title=zh");
  EXPECT_EQ(Localization::TableName("ChineseSimplified"), "lan+chinese");
  EXPECT_EQ(Localization::language(), "Chinese");
  ASSERT_TRUE(RunUntil([] { return Localization::localizationHasBeenSet(); }));
  EXPECT_EQ(Localization::Get("title"), "zh");
  Table("English", "title=en");
  Localization::SetLanguageName("English");
  ASSERT_TRUE(RunUntil([] { return Localization::Get("title") == "en"; }));
  Localization::SetLanguageName("ChineseSimplified");
  ASSERT_TRUE(RunUntil([] { return Localization::Get("title") == "zh"; }));
  EXPECT_EQ(Localization::language(), "ChineseSimplified");
}

// A routine waiting for the language the way start-up does.
class StartupWait final : public engine::Component {
 public:
  double endedAt = -1;
  engine::Routine Run() {
    co_await WaitForLanguageHasBeenSet();
    endedAt = GetSceneObject()->GetWorld().GetTime().UnscaledTime();
  }
};

TEST_F(LanguageTest, WhenEveryTableFailsTheWaitEndsAfterSixSeconds) {
  world_->Prefs().SetString(Localization::KEY_LAN, "French");
  auto* wait = world_->CreateObject("start")->AddComponent<StartupWait>();
  wait->StartRoutine(wait->Run());
  Localization::language();
  // Both tables fail (French, then English) within a few short frames.
  ASSERT_TRUE(RunUntil([] { return Localization::language() == "English" && ResourcesLoader::IsIdle(); }, 2000));
  EXPECT_LT(wait->endedAt, 0);
  // Then frames of 0.5 s on the virtual clock; nothing sleeps for the six seconds.
  for (int i = 0; i < 20 && wait->endedAt < 0; ++i) world_->RunFrame(0.5);
  EXPECT_FALSE(Localization::localizationHasBeenSet());
  EXPECT_GE(wait->endedAt, 6.0);
  EXPECT_LE(wait->endedAt, 6.5);
}

}  // namespace
}  // namespace loader_core_test
