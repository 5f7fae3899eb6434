// The developer loader test component: it loads the index, waits three seconds, then loads,
// instantiates and drops its template again and again.
#include "core_fixture.h"
#include "engine/core/scene_object.h"
#include "loader/ab_load_test.h"

namespace loader_core_test {
namespace {

class ABLoadTestTest : public CoreTest {};

TEST_F(ABLoadTestTest, LoadsItsTemplateRepeatedlyAfterTheIndex) {
  const std::string bundle = CUtils::GetRightFileName("worldmap_small.u3d");
  engine::BundleWriter w(bundle);
  engine::ContentValue root;
  root.Set("name", "map");
  w.AddAsset(engine::AssetType::ObjectTemplate, "worldmap_small", engine::EncodeContentValue(root));
  w.WriteFile(Unpacked() / bundle);
  IndexAndLoad(Unpacked());
  ManifestManager::Reset();  // the component loads the index itself

  LogCapture log;
  auto* test = world_->CreateObject("tester")->AddComponent<ABLoadTest>();
  for (int i = 0; i < 60; ++i) Frame();  // two seconds: still waiting
  EXPECT_TRUE(log.Contains("TestLoadAB"));
  EXPECT_EQ(test->completedLoads, 0);
  ASSERT_TRUE(RunUntil([&] { return test->completedLoads >= 2; }, 2000));
  EXPECT_TRUE(log.Contains("ResourcesLoad Cast("));
  EXPECT_TRUE(log.Contains("completeworldmap_small Cast("));
  EXPECT_GT(ABLoadTest::AllocationTest(), 0);
}

}  // namespace
}  // namespace loader_core_test
