// Localization with a stand-in table source (the loader installs the real one): language choice,
// stored settings, table names and the fallback, and the start-up wait on the virtual clock.
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "../test_support.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/text/localization.h"
#include "foundation/text/wait_for_language_has_been_set.h"

namespace {

using Vantor::Localization;

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::SetTableSource([this](Localization::TableRequest request) { requests_.push_back(std::move(request)); });
  }
  // Answers the oldest open request with a table.
  void Answer(const std::string& text) {
    auto* asset = engine::AssetStore::Instance().Adopt(
        std::make_unique<engine::BytesAsset>("t", std::vector<std::uint8_t>(text.begin(), text.end())));
    Localization::TableRequest request = std::move(requests_.front());
    requests_.erase(requests_.begin());
    EXPECT_TRUE(request.onLoaded(engine::Variant(engine::Ref<engine::Object>(asset))));
  }
  void Fail() {
    Localization::TableRequest request = std::move(requests_.front());
    requests_.erase(requests_.begin());
    request.onFailed();
  }

  // Declared first: the World's reset drops the table source that fills it before it goes.
  std::vector<Localization::TableRequest> requests_;
  foundation_test::TempWorld world_{foundation_test::FoundationWorld()};
};

TEST_F(LocalizationTest, NothingStoredReadsChinese) {
  EXPECT_EQ(Localization::language(), "Chinese");
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].assetName, "lan+chinese");
  EXPECT_EQ(requests_[0].bundle, Vantor::Cryptograph::CryptographHelper::Md5String("lan+chinese") + ".u3d");
  Answer("k=v");
  EXPECT_TRUE(Localization::localizationHasBeenSet());
  EXPECT_EQ(Localization::Get("k"), "v");
  EXPECT_EQ(Localization::Get("missing"), "");
  EXPECT_TRUE(Localization::Exists("k"));
}

TEST_F(LocalizationTest, ChoicesAndTheEnglishFallback) {
  Localization::SetLanguageName("ChineseSimplified");
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].assetName, "lan+chinese");
  Localization::SetLanguageName("ChineseSimplified");  // equal: nothing more
  EXPECT_EQ(requests_.size(), 1u);
  Fail();  // no Chinese table: English is tried
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].assetName, "lan+english");
  EXPECT_EQ(Localization::language(), "English");
  Fail();  // English fails too: nothing more, the flag stays
  EXPECT_TRUE(requests_.empty());
  EXPECT_FALSE(Localization::localizationHasBeenSet());
}

TEST_F(LocalizationTest, SetLanguageStoresOrDeletesAndLoadsNothing) {
  Localization::SetLanguage(engine::SystemLanguage::French);
  EXPECT_EQ(world_->Prefs().GetString(Localization::KEY_LAN), "French");
  Localization::SetLanguage(engine::SystemLanguage::Afrikaans);  // value 0: the key goes
  EXPECT_FALSE(world_->Prefs().HasKey(Localization::KEY_LAN));
  EXPECT_TRUE(requests_.empty());
}

TEST_F(LocalizationTest, OtherDataLoadsNothing) {
  Localization::SetLanguageName("English");
  Localization::TableRequest request = std::move(requests_.front());
  EXPECT_FALSE(request.onLoaded(engine::Variant("not an asset")));
  EXPECT_FALSE(Localization::localizationHasBeenSet());
}

class Waiting final : public engine::Component {
 public:
  double endedAt = -1;
  engine::Routine Run() {
    co_await Vantor::WaitForLanguageHasBeenSet();
    endedAt = GetSceneObject()->GetWorld().GetTime().UnscaledTime();
  }
};

TEST_F(LocalizationTest, TheStartupWaitEndsWithTheTableOrAfterSixSeconds) {
  auto* timed = world_->CreateObject("timed")->AddComponent<Waiting>();
  timed->StartRoutine(timed->Run());
  for (int i = 0; i < 30 && timed->endedAt < 0; ++i) world_->RunFrame(0.25);
  EXPECT_DOUBLE_EQ(timed->endedAt, 6.0);

  auto* answered = world_->CreateObject("answered")->AddComponent<Waiting>();
  answered->StartRoutine(answered->Run());
  world_->RunFrame(0.25);
  Localization::SetLanguageName("English");
  Answer("a=b");
  world_->RunFrame(0.25);
  EXPECT_DOUBLE_EQ(answered->endedAt, 6.5);  // the frame after the table arrived
}

}  // namespace
