// LuaHelper's operations over the engine's copies, ray casts and animation, LODCtrl's engine detail
// settings and LightHelper's lightmap list, driven from Lua as scripts call them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/content/asset_store.h"
#include "engine/content/bundle.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/lightmap_settings.h"
#include "engine/render/material.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "script_fixture.h"

namespace {

using foundation_test::LogCapture;

// Assets made through this fixture belong to the engine's store, not to the test: the helpers hand
// over a unique_ptr and return a plain pointer that must not be deleted. The tests set up state in
// C++, drive the helpers from a Lua chunk, then check in Lua or in C++ whatever is easier to see
// from that side.
class LuaHelperEngineTest : public foundation_test::HelperScriptTest {
 protected:
  // The clip plays once rather than looping, so its end is a real resting point. The direction
  // rules below depend on that, since a clip at its end played forwards has to start over.
  static engine::AnimationClip* Clip(const std::string& name, float length) {
    return engine::AssetStore::Instance().Adopt(
        std::make_unique<engine::AnimationClip>(name, engine::AnimationClipData{length, engine::WrapMode::Once}));
  }
  // One opaque pixel is enough, because the lightmap test compares textures by pointer and does
  // not look at their content.
  static engine::Texture2D* Texture(const std::string& name) {
    return engine::AssetStore::Instance().Adopt(
        std::make_unique<engine::Texture2D>(name, engine::TextureData{1, 1, {255, 255, 255, 255}}));
  }
};

// Runs one table of copy calls against a single source and checks name, parent, position, scale,
// rotation and component data for each row. A nil position column skips that check, so a row
// states just the space its form promises to keep: local for InstantiateLocal, world for
// Instantiate and InstantiateGlobal.
TEST_F(LuaHelperEngineTest, CopiesByFormAndPosition) {
  // The holder sits at x = 10 without rotation or scale, so the source's local (1, 2, 3) is (11,
  // 2, 3) in the world and the two spaces cannot be mistaken for each other. Three zeros count as
  // no position given, and the copy keeps (1, 2, 3), while (0, 0, 1) is taken as it stands. Under
  // "other" at (0, 5, 0), a global copy has to keep (11, 2, 3) in spite of the parent's offset.
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    local near = function(a, b) return (a - b).magnitude < 1e-4 end
    local holder = H.CreateNewGameObject("holder")
    holder.transform.position = Vector3(10, 0, 0)
    local other = H.CreateNewGameObject("other")
    other.transform.position = Vector3(0, 5, 0)
    local source = H.CreateNewGameObject("source")
    H.SetParent(source, holder)
    source.transform.localPosition = Vector3(1, 2, 3)
    source.transform.localEulerAngles = Vector3(0, 90, 0)
    source.transform.localScale = Vector3(2, 2, 2)
    -- An internal reference: the copy's holder must name the copy's own child.
    local inside = H.CreateNewGameObject("inside")
    H.SetParent(inside, source)
    local refer = H.AddComponent(source, "Vantor.ReferGameObjects")
    refer.names = { "inside" }
    refer.monos = { inside }
    refer.userInt = 42

    local cases = {
      { "plain", function() return H.Instantiate(source) end, nil, nil, Vector3(11, 2, 3) },
      { "local", function() return H.InstantiateLocal(source) end, nil, Vector3(1, 2, 3) },
      { "local under", function() return H.InstantiateLocal(source, other) end, other, Vector3(1, 2, 3) },
      { "local zero", function() return H.InstantiateLocal(source, 0, 0, 0) end, nil, Vector3(1, 2, 3) },
      { "local under zero", function() return H.InstantiateLocal(source, other, 0, 0, 0) end, other, Vector3(1, 2, 3) },
      { "local under at", function() return H.InstantiateLocal(source, other, 4, 5, 6) end, other, Vector3(4, 5, 6) },
      { "local at", function() return H.InstantiateLocal(source, 0, 0, 1) end, nil, Vector3(0, 0, 1) },
      { "global under", function() return H.InstantiateGlobal(source, other) end, other, nil, Vector3(11, 2, 3) },
      { "global root", function() return H.InstantiateGlobal(source, nil) end, nil, nil, Vector3(11, 2, 3) },
    }
    for _, c in ipairs(cases) do
      local name, make, parent, localPosition, worldPosition = c[1], c[2], c[3], c[4], c[5]
      local copy = make()
      assert(copy.name == "source(Clone)", name)
      assert(copy.transform.parent == (parent and parent.transform or nil), name)
      if localPosition then assert(near(copy.transform.localPosition, localPosition), name .. " " .. tostring(copy.transform.localPosition)) end
      if worldPosition then assert(near(copy.transform.position, worldPosition), name .. " " .. tostring(copy.transform.position)) end
      assert(near(copy.transform.localScale, Vector3(2, 2, 2)), name)
      assert(math.abs(copy.transform.eulerAngles.y - 90) < 1e-3, name)
      local copied = H.GetComponent(copy, "Vantor.ReferGameObjects")
      assert(copied ~= refer and copied.userInt == 42, name)
      assert(copied:Get("inside") == copy.transform:Find("inside").sceneObject, name .. ": internal reference")
    end
    assert(H.Instantiate(nil) == nil and H.InstantiateLocal(nil, other, 1, 2, 3) == nil)
  )lua");
}

// The rows build on each other, so their order matters: every step changes the scene that the one
// before it left. "inactive" first switches the collider back on, so that the inactive object
// alone explains why the near box is missed.
TEST_F(LuaHelperEngineTest, RaycastFromScripts) {
  // The boxes reach half a unit from their centre, so the one at z = 8 is hit at 7.5 and the one
  // at 20 at 19.5. The normal points back along the ray, at -z. The box at z = 4 would be hit
  // first if its layer counted, and the one at -5 lies behind the origin. With near and far both
  // inactive these two remain, and the result must be nil.
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    local function box(name, z, layer)
      local go = H.CreateNewGameObject(name)
      go.transform.position = Vector3(0, 0, z)
      go.layer = layer or 0
      return go, H.AddComponent(go, "BoxCollider")
    end
    local behind = box("behind", -5)
    local far = box("far", 20)
    local nearObject, nearBox = box("near", 8)
    local ignored = box("ignored", 4, 2)  -- "Ignore Raycast"
    local ray = Ray(Vector3(0, 0, 0), Vector3(0, 0, 1))
    local cases = {
      { "nearest", function() end, "near", 7.5 },
      { "disabled", function() nearBox.enabled = false end, "far", 19.5 },
      { "inactive", function() nearBox.enabled = true; nearObject:SetActive(false) end, "far", 19.5 },
      { "none", function() far:SetActive(false) end, nil },
    }
    for _, c in ipairs(cases) do
      c[2]()
      local hit = H.Raycast(ray)
      if c[3] then
        assert(hit and hit.transform.sceneObject.name == c[3], c[1])
        assert(math.abs(hit.distance - c[4]) < 1e-4 and hit.normal == Vector3(0, 0, -1), c[1])
      else
        assert(hit == nil, c[1])
      end
    end
  )lua");
}

// Direction 1 plays forwards, -1 backwards, and 0 decides from the state's own time and speed. The
// sign of the speed changes but its size stays, as in the row where -3 becomes 3. Time is moved
// only when the clip already stands at the end it would run towards: at 2 going forwards it
// restarts at 0, at 0 going backwards it jumps to 2, and at 1 it stays.
TEST_F(LuaHelperEngineTest, PlayAnimationByDirection) {
  engine::SceneObject* door = world_->CreateObject("door");
  auto* animation = door->AddComponent<engine::Animation>();
  // SetClip makes "open" the default, which the script reaches with an empty name. "shut" is just
  // added, so it has to be asked for by name.
  animation->SetClip(Clip("open", 2.0f));
  animation->AddClip(Clip("shut", 1.0f));
  // The rows share one state object, so time and speed are written before each call and nothing
  // carries over from the row before. The call returns that same state, or nil for a clip name the
  // component does not have.
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    local animation = H.GetComponent(H.Find("door"), "Animation")
    -- { dir, time before, speed before, time after, speed after }
    local cases = {
      { 1, 0, 1, 0, 1 },
      { 1, 2, 1, 0, 1 },       -- at the end going forwards: from the start
      { 1, 1, -3, 1, 3 },
      { -1, 0, 1, 2, -1 },     -- at the start going backwards: from the end
      { -1, 1, 1, 1, -1 },
      { 0, 0, 1, 2, -1 },      -- toggle: forwards and at the start acts backwards
      { 0, 0, -1, 0, 1 },
      { 0, 1, 1, 1, 1 },
    }
    for i, c in ipairs(cases) do
      local state = animation:GetState("open")
      state.time, state.speed = c[2], c[3]
      local played = H.PlayAnimation(animation, "", c[1])  -- "" is the default clip
      assert(played == state and played.time == c[4] and played.speed == c[5], "case " .. i)
      assert(played.isPlaying, "case " .. i)
    end
    assert(H.PlayAnimation(animation, "shut", 1).name == "shut")
    assert(H.PlayAnimation(animation, "missing", 1) == nil)
  )lua");
  // Each call plays the clip and samples it at once.
  const auto& records = animation->Records();
  // An assertion that stops the test, because the next lines index the first two records. Those
  // two come from the first row of the table. Equal frame numbers show that the pose is applied in
  // the frame of the call and not one later.
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0].kind, engine::Animation::Record::Kind::Play);
  EXPECT_EQ(records[1].kind, engine::Animation::Record::Kind::Sample);
  EXPECT_EQ(records[1].frame, records[0].frame);
}

// Here the direction lives in the animator's "speed" parameter, and the start is a normalized
// time, so 1 means the end of the state whatever its length. Direction 0 flips the sign, and the
// new sign picks the start: 3 becomes -3 and starts at 1, -3 becomes 3 and starts at 0.
TEST_F(LuaHelperEngineTest, PlayAnimatorByDirection) {
  engine::SceneObject* chest = world_->CreateObject("chest");
  auto* animator = chest->AddComponent<engine::Animator>();
  animator->AddState("idle", 1.0f);
  animator->AddState("open", 2.0f);
  // The script writes this parameter before every row and reads it back after the call, so it has
  // to exist before the script runs.
  animator->AddFloat("speed", 1.0f);
  // PlayAnimator returns the state info from before the switch, so a caller who wants the new
  // state must query the animator again, as the loop does for "now".
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    local animator = H.GetComponent(H.Find("chest"), "Animator")
    -- { dir, speed before, speed after, start }
    local cases = {
      { 1, -2, 2, 0 },
      { -1, 2, -2, 1 },
      { 0, 3, -3, 1 },   -- toggle: running forwards turns back
      { 0, -3, 3, 0 },
      { 5, 4, 4, 1 },    -- any other direction keeps the speed and starts at the end
    }
    for i, c in ipairs(cases) do
      animator:SetFloat("speed", c[2])
      local before = animator:GetCurrentAnimatorStateInfo(0)
      local info = H.PlayAnimator(animator, "open", c[1])
      assert(info.fullPathHash == before.fullPathHash, "case " .. i .. ": the info from before")
      assert(animator:GetFloat("speed") == c[3], "case " .. i)
      local now = animator:GetCurrentAnimatorStateInfo(0)
      assert(now:IsName("open") and now.normalizedTime == c[4], "case " .. i)
    end
    -- An empty name replays the current state by its full path hash.
    local info = H.PlayAnimator(animator, "", 1)
    assert(info:IsName("Base Layer.open"))
    assert(animator:GetCurrentAnimatorStateInfo(0):IsName("open"))
  )lua");
  // The last call passed an empty name and went by hash, yet the record names the state, so the
  // hash was resolved to "open".
  EXPECT_EQ(animator->Records().back().state, "open");
}

TEST_F(LuaHelperEngineTest, RefreshShaderWarnsOnlyForShadersTheAppLacks) {
  // The shader is opened and loaded before the materials arrive. RefreshShader looks shaders up by
  // name among those the app has, so without this step "Game/Lit" could not be found either.
  engine::Bundle* shaders = engine::Bundle::OpenBytes(Packed("fixture_shaders"));
  ASSERT_NE(shaders->LoadAsset<engine::Shader>("lit", engine::AssetType::Shader), nullptr);
  const auto materials = Packed("fixture_materials");
  // Built from an iterator pair, so zero bytes inside the bundle survive the trip into a Lua
  // string.
  lua_.Server().SetGlobal("MATERIALS", std::string(materials.begin(), materials.end()));
  LogCapture log;
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    bundle = H.LoadFromMemory(MATERIALS)
    H.RefreshShader(bundle)
  )lua");
  // The count is exact: a material whose shader was found must not add a warning of its own.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "unable to refresh shader"), 1);
  EXPECT_TRUE(log.Contains("Warning: unable to refresh shader: Game/Missing in material glass"));

  // The object form: renderers at or below the object, no warnings even for a missing shader.
  engine::SceneObject* root = world_->CreateObject("root");
  // The resolvable material hangs on the child and the unresolvable one on the root. The call must
  // therefore go down the hierarchy, and must go on after a shader it cannot find.
  engine::SceneObject* child = world_->CreateObject("child");
  child->GetTransform()->SetParent(root->GetTransform());
  auto& store = engine::AssetStore::Instance();
  engine::Material* stone = store.Adopt(std::make_unique<engine::Material>("stone copy", "Game/Lit"));
  child->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(stone);
  root->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
      store.Adopt(std::make_unique<engine::Material>("glass copy", "Game/Missing")));
  // A fresh capture, because the bundle form above has already logged one matching warning and the
  // count expected here is zero.
  LogCapture quiet;
  Run(R"lua(Vantor.Utils.LuaHelper.RefreshShader(Vantor.Utils.LuaHelper.Find("root")))lua");
  EXPECT_EQ(quiet.CountContaining(engine::LogLevel::Warning, "unable to refresh shader"), 0);
  // Compares pointers, so the material must hold the loaded shader itself. It also relies on a
  // second LoadAsset giving the same object as the first.
  EXPECT_EQ(stone->GetShader(), shaders->LoadAsset<engine::Shader>("lit", engine::AssetType::Shader));
}

TEST_F(LuaHelperEngineTest, DetailLevelSetsTheEngineQualityAndShaderLod) {
  // One script call has to move two engine settings together. The shader limit rises by 100 with
  // each quality step, from 200 at Low to 400 at High.
  struct Case {
    const char* level;
    int quality, shaderLod;
  } cases[] = {{"Low", 0, 200}, {"Medium", 1, 300}, {"High", 2, 400}};
  for (const auto& c : cases) {
    Run(std::string("Vantor.Utils.LODCtrl.SetLODLevel(Vantor.Utils.LODLevel.") + c.level + ")");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality) << c.level;
    EXPECT_EQ(engine::Shader::GetGlobalMaximumLOD(), c.shaderLod) << c.level;
  }
  // Reads the setting through the script binding. The expected 2 is what the last row, High, left
  // behind, so reordering the table changes this line too.
  Run("assert(QualitySettings.GetQualityLevel() == 2)");
}

// The script passes near before far, and the two land in differently named fields: near in
// lightmapDir, far in lightmapColor.
TEST_F(LuaHelperEngineTest, LightmapListGrowsToTheIndex) {
  engine::Texture2D* nearMap = Texture("near");
  engine::Texture2D* farMap = Texture("far");
  lua_.Server().SetGlobalValue("NEAR", nearMap);
  lua_.Server().SetGlobalValue("FAR", farMap);
  // Starts from a directional mode, so that the NonDirectional value checked further down can only
  // come from the helper's call.
  engine::LightmapSettings::SetLightmapsMode(engine::LightmapsMode::CombinedDirectional);
  Run(R"lua(Vantor.Utils.LightHelper.SetLightMapSetting(3, NEAR, FAR))lua");
  auto lightmaps = engine::LightmapSettings::Lightmaps();
  // Index 3 needs four entries, so 0 to 2 are created empty. The test stops here on a wrong size,
  // since the lines below index up to 3.
  ASSERT_EQ(lightmaps.size(), 4u) << "padded with empty entries";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(!lightmaps[i]->lightmapColor && !lightmaps[i]->lightmapDir) << i;
  EXPECT_EQ(lightmaps[3]->lightmapColor.Get(), farMap);
  EXPECT_EQ(lightmaps[3]->lightmapDir.Get(), nearMap);
  EXPECT_EQ(engine::LightmapSettings::GetLightmapsMode(), engine::LightmapsMode::NonDirectional);

  // A missing map leaves that side as it was.
  Run(R"lua(Vantor.Utils.LightHelper.SetLightMapSetting(3, nil, NEAR))lua");
  // Read again after the second call. The colour side changes from the far to the near texture,
  // while the nil argument leaves the direction side holding the near texture it already had.
  lightmaps = engine::LightmapSettings::Lightmaps();
  EXPECT_EQ(lightmaps[3]->lightmapColor.Get(), nearMap);
  EXPECT_EQ(lightmaps[3]->lightmapDir.Get(), nearMap);

  // Index 253 grows the list to 254 entries and is accepted. Index 254 is refused with an error
  // and must not grow the list, so the size stays at 254 and does not become 255.
  LogCapture log;
  Run(R"lua(
    Vantor.Utils.LightHelper.SetLightMapSetting(253, NEAR, FAR)
    Vantor.Utils.LightHelper.SetLightMapSetting(254, NEAR, FAR)
  )lua");
  EXPECT_EQ(engine::LightmapSettings::Lightmaps().size(), 254u) << "the last addressable index is 253";
  EXPECT_TRUE(log.Contains("Error: LightHelper.SetLightMapSetting: lightmap index 254 is beyond the largest a "
                           "renderer can address (253)"));
}

}  // namespace
