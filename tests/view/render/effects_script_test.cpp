// The screen and motion effects as scripts use them: a bloom flash played, held and read back through
// its material; an orbit and a texture scroll made and steered by their fields; bad values refused
// with the member's name.

#include <gtest/gtest.h>

#include "effects_test_support.h"
#include "lua_runner.h"
#include "view/render/motion_effects.h"

namespace effects_test {
namespace {

// Lets Lua scripts create and steer a bloom flash, an orbit and a texture scroll, runs frames at
// 30 a second, and reads the outcome back through materials, transforms and the frame record. Each
// test first hands a material to Lua as a global, and globals set by one chunk carry over to the
// next. A failed Lua start ends the test in SetUp.
class EffectsScriptTest : public EffectsTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(lua_.Start()); }
  void TearDown() override { lua_.Stop(); }

  view_render_test::LuaRunner lua_;
};

TEST_F(EffectsScriptTest, AScriptPlaysABloomFlashAndHoldsIt) {
  lua_.Server().SetGlobalValue("bloomMaterial", MakeMaterial("Bloom", "Hidden/Bloom"));
  lua_.Run(R"lua(
    local rig = SceneObject("Main")
    rig:AddComponent("Camera")
    bloom = rig:AddComponent("BloomImageEffect")
    bloom.mat = bloomMaterial
    assert(bloom.mat == bloomMaterial and not bloom.enabled)
    bloom:Play(true)
    assert(bloom.enabled)
  )lua");
  Frame(30);
  lua_.Run(R"lua(
    local flare = bloom.mat:GetFloat("flarePower")
    assert(math.abs(flare - 0.5) < 1e-4, flare)
    assert(math.abs(bloom.mat:GetFloat("lightPower") - 0.75) < 1e-4)
    bloom:PlayForceOn()
    assert(bloom.mat:GetFloat("flarePower") == 1)
  )lua");
  // Two more seconds check the hold: flarePower stays at the 1 it jumped to, and the effect stays
  // enabled.
  Frame(60);
  lua_.Run(R"lua(
    assert(bloom.enabled and bloom.mat:GetFloat("flarePower") == 1)
    assert(RenderDump.FrameRecord():find("pass BloomImageEffect: material Bloom (Hidden/Bloom)", 1, true))
  )lua");
}

// The orbit's local field is reached as orbit["local"] because local is a reserved word in Lua.
TEST_F(EffectsScriptTest, ScriptsMakeAnOrbitAndAScrollAndSteerThem) {
  lua_.Server().SetGlobalValue("water", MakeMaterial("Water"));
  lua_.Run(R"lua(
    hub = SceneObject("Hub")
    local moon = SceneObject("Moon")
    moon.transform.position = Vector3(1, 0, 0)
    orbit = moon:AddComponent("RotateAxisAnimation")
    assert(orbit.enabled and orbit.RotationFactor == 5 and orbit.y and not orbit.x and not orbit.z and not orbit["local"])
    assert(orbit.Target == nil)
    orbit.Target = hub.transform
    orbit.RotationFactor = 90
    orbit.y, orbit.x, orbit.z, orbit["local"] = false, false, true, false
    orbit.enabled = false   -- its own flag: the component stays enabled
    local pool = SceneObject("Pool")
    pool:AddComponent("MeshFilter")
    pool:AddComponent("MeshRenderer").sharedMaterial = water
    scroll = pool:AddComponent("UVAnimation")
    assert(scroll.uSpeed == 0 and scroll.vSpeed == 0 and scroll.property == "_MainTex")
    scroll.vSpeed = 0.25
    scroll.property = "_Detail"
    assert(scroll.vSpeed == 0.25 and scroll.property == "_Detail")
  )lua");
  // One second at a vSpeed of 0.25 moves the texture offset, st.w, by 0.25, while the orbit stands
  // still.
  Frame(30);
  const auto* orbit = World().FindObject("Moon")->GetComponent<Vantor::View::RotateAxisAnimation>();
  ASSERT_NE(orbit, nullptr);
  EXPECT_TRUE(orbit->IsEnabled());  // the script's `enabled` was the orbit's own flag
  EXPECT_FALSE(orbit->enabled);
  lua_.Run(R"lua(
    assert(orbit.transform.position.x == 1, "held by its own flag")
    orbit.enabled = true
    local st = scroll.sceneObject:GetComponent("MeshRenderer").material:GetVector("_Detail_ST")
    assert(math.abs(st.w - 0.25) < 1e-4 and st.z == 0, tostring(st))
  )lua");
  // At a factor of 90, one second turns the moon by 90 degrees, from (1, 0, 0) to x = 0 and y = 1
  // or -1. The check takes the absolute value, so it does not pin the direction.
  Frame(30);  // a quarter turn about the world's forward
  lua_.Run(R"lua(
    local p = orbit.transform.position
    assert(math.abs(p.x) < 1e-3 and math.abs(math.abs(p.y) - 1) < 1e-3, tostring(p))
  )lua");
  // 0/0 is NaN and math.huge is infinity. Neither is finite, so the assignment raises a Lua error
  // that names the field.
  EXPECT_NE(lua_.Error("orbit.RotationFactor = 0/0").find("bad argument to 'RotationFactor' (the factor must be a finite number)"),
            std::string::npos);
  EXPECT_NE(lua_.Error("scroll.uSpeed = math.huge").find("'uSpeed'"), std::string::npos);
}

}  // namespace
}  // namespace effects_test
