// Quality level and global shader level of detail, and the lightmap list with its mode: per World,
// bounded by what renderers can address, and from Lua.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/engine_types.h"
#include "engine/render/lightmap_settings.h"
#include "engine/render/quality_settings.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "../lua_run.h"
#include "test_support/log_capture.h"
#include "test_support/temp_world.h"

namespace {

using engine::LightmapData;
using engine::LightmapSettings;
using engine::QualitySettings;

// Drives the quality level, the shader detail limit and the lightmap list through their static C++
// functions and then through Lua. The values belong to the current World, so the fixture keeps one
// alive around every test body and one test swaps it to see the defaults return. Fixture members
// are built before SetUp runs, so the World already exists when the engine types are registered.
// Rejected or clamped input is recognised by the messages the log capture collects.
class GraphicsSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::RegisterEngineTypes(); }
  // Hands ownership to the asset store and returns the plain pointer, so callers compare or
  // reference the texture but must not delete it. The single pixel needs exactly four bytes of
  // data.
  engine::Texture2D* Texture(const char* name) {
    return engine::AssetStore::Instance().Adopt(
        std::make_unique<engine::Texture2D>(name, engine::TextureData{1, 1, std::vector<std::uint8_t>(4, 255)}));
  }

  // Declared before the world, so it is built first and destroyed last and also covers messages
  // logged while the world comes and goes.
  vantor_test::LogCapture log;
  std::unique_ptr<vantor_test::TempWorld> world = std::make_unique<vantor_test::TempWorld>();
};

TEST_F(GraphicsSettingsTest, QualityLevelClampsAndBothSettingsStartAfreshWithEachWorld) {
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(engine::Shader::GetGlobalMaximumLOD(), std::numeric_limits<int>::max());
  const struct {
    int set;
    int read;
    // Whether this value lies outside 0..2 and so must log one warning as well as being clamped.
    bool warned;
  } cases[] = {{0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 2, true}, {-1, 0, true}};
  for (const auto& c : cases) {
    // The capture accumulates over the whole test, so each case compares counts before and after
    // its own call.
    const int before = log.CountContaining(engine::LogLevel::Warning, "SetQualityLevel");
    QualitySettings::SetQualityLevel(c.set);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.read) << c.set;
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "SetQualityLevel") - before, c.warned ? 1 : 0) << c.set;
  }
  engine::Shader::SetGlobalMaximumLOD(300);
  EXPECT_EQ(engine::Shader::GetGlobalMaximumLOD(), 300);
  // Destroys the old World before building the next one. Assigning directly would construct the
  // second while the first was still alive.
  world.reset();
  world = std::make_unique<vantor_test::TempWorld>();
  // The last case left the level at 0 and the limit at 300, so reading 2 and the largest int shows
  // that neither value carried over.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(engine::Shader::GetGlobalMaximumLOD(), std::numeric_limits<int>::max());
}

TEST_F(GraphicsSettingsTest, TheLightmapListReachesTheLargestAddressableIndexAndNoFurther) {
  auto far = Texture("far");
  auto entry = std::make_shared<LightmapData>();
  entry->lightmapColor = engine::Ref<engine::Texture2D>(far);
  // All 254 slots start as null pointers, with indices 0 to 253. Only the last one gets a real
  // entry below.
  std::vector<std::shared_ptr<LightmapData>> list(LightmapSettings::kMaxLightmapIndex + 1);
  list.back() = entry;
  ASSERT_TRUE(LightmapSettings::SetLightmaps(list));
  const auto stored = LightmapSettings::Lightmaps();
  // Stops the test here on a wrong size, because front() and back() on an empty vector are
  // undefined.
  ASSERT_EQ(stored.size(), 254u);
  ASSERT_NE(stored.front(), nullptr);  // null entries become empty ones
  EXPECT_EQ(stored.front()->lightmapColor.Get(), nullptr);
  EXPECT_EQ(stored.back()->lightmapColor.Get(), far);

  // One entry too many: the whole list is refused rather than cut short, and the 254 entries
  // stored before stay in place.
  list.push_back(entry);
  EXPECT_FALSE(LightmapSettings::SetLightmaps(list));
  EXPECT_EQ(LightmapSettings::Lightmaps().size(), 254u);
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "255 lightmaps; renderers address at most 254"), 1);

  EXPECT_EQ(LightmapSettings::GetLightmapsMode(), engine::LightmapsMode::NonDirectional);
  LightmapSettings::SetLightmapsMode(engine::LightmapsMode::CombinedDirectional);
  EXPECT_EQ(LightmapSettings::GetLightmapsMode(), engine::LightmapsMode::CombinedDirectional);
}

TEST_F(GraphicsSettingsTest, ScriptsSetQualityAndLightmaps) {
  Texture("near");
  Texture("far");
  engine_test::RunLua(R"lua(
    assert(QualitySettings.GetQualityLevel() == 2 and #QualitySettings.names == 3)
    QualitySettings.SetQualityLevel(1, true)
    assert(QualitySettings.GetQualityLevel() == 1)
    QualitySettings.SetQualityLevel(0)
    assert(QualitySettings.GetQualityLevel() == 0)
    assert(Shader.globalMaximumLOD == 2147483647)
    Shader.globalMaximumLOD = 0 * 100 + 200
    assert(Shader.globalMaximumLOD == 200)

    assert(#LightmapSettings.lightmaps == 0)
    local list = LightmapSettings.lightmaps
    local data = LightmapData()
    list[1] = LightmapData()
    list[2] = data
    LightmapSettings.lightmaps = list
    local stored = LightmapSettings.lightmaps
    assert(#stored == 2 and stored[2].lightmapColor == nil)
    stored[2].lightmapColor = nil
    LightmapSettings.lightmapsMode = LightmapSettings.LightmapsMode.NonDirectional
    assert(LightmapSettings.lightmapsMode == 0)
    LightmapSettings.lightmapsMode = LightmapSettings.LightmapsMode.CombinedDirectional
    assert(LightmapSettings.lightmapsMode == 1)
  )lua");
  // The script state is gone once RunLua returns, so these reads show that the script's writes
  // landed in the engine and not just in Lua.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(engine::Shader::GetGlobalMaximumLOD(), 200);
  // Lua indices 1 and 2 become a C++ list of two entries.
  EXPECT_EQ(LightmapSettings::Lightmaps().size(), 2u);
  EXPECT_EQ(LightmapSettings::GetLightmapsMode(), engine::LightmapsMode::CombinedDirectional);
}

}  // namespace
