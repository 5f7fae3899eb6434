// Zel sprites as scripts use them: every exported member called from Lua, and StartCoroutine running a
// script coroutine on the sprite's renderer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/type_builder.h"
#include "lua_runner.h"
#include "zel_test_support.h"

namespace zel_test {
namespace {

// The one renderer of a test, reachable from Lua (the scene classes that hand sprites to renderers
// come later).
engine::Ref<ZelRenderer>& TestRenderer() {
  // Created on the first call and kept for the whole process, so it outlives each fixture.
  // TearDown has to empty it, or the handle would carry one test's renderer into the next.
  static engine::Ref<ZelRenderer> renderer;
  return renderer;
}

// An empty tag: ClassBuilder and ClassOfOrNull take a C++ type, and this one exists only to carry
// the static Add function.
struct ZelHost {};

// Members are built in declaration order, and MakeRenderer reads atlas_, so atlas_ has to stay
// above renderer_. lua_ comes last and is therefore destroyed first.
class ZelScriptTest : public ZelWorldTest {
 protected:
  void SetUp() override {
    // SetUp runs for each test but the class is registered once per process, hence the check. The
    // lambda captures nothing and asks TestRenderer() at call time, so a registration made by the
    // first test still reaches the renderer of a later one.
    if (!engine::ClassOfOrNull<ZelHost>()) {
      engine::ClassBuilder<ZelHost>("Vantor.Test.ZelHost").Static("Add", [](const std::shared_ptr<ZelSprite>& s) {
        TestRenderer()->AddChild(s, 0);
      });
    }
    // Add dereferences this handle unchecked, so it is filled before a script can run.
    TestRenderer() = renderer_;
    lua_.Start();
    lua_.Server().SetGlobalValue("atlas", atlas_);
  }
  void TearDown() override {
    lua_.Stop();
    TestRenderer() = nullptr;
  }

  void Run(const std::string& code) { lua_.Run(code); }
  std::string Error(const std::string& code) { return lua_.Error(code); }
  engine::Variant Global(const char* name) { return lua_.Global(name); }

  // Walk has 24 frames for 4 directions, so blocks of 6 starting at 10, 16, 22 and 28. Idle names
  // no directions and is one block of 8.
  std::shared_ptr<ZelAtlas> atlas_ = MakeAtlas(40, {Anim("walk", 10, 24, {0, 2, 4, 6}), Anim("idle", 0, 8)});
  ZelRenderer* renderer_ = MakeRenderer({atlas_});
  view_render_test::LuaRunner lua_;
};

TEST_F(ZelScriptTest, PlainSpritesFromLua) {
  // Lua counts from 1, so s.vertices[1] is corner 0 in C++. Several values are copied to globals
  // halfway through because later lines change their source: dirty is read before UpdateMatrix,
  // and c before p.colors is replaced.
  Run(R"(
    local s = ZelSprite(Vector2(2, 1), Vector2(0, 0.5), ZelSprite.NORMAL_UV, ZelSprite.NORMAL_COLOR)
    corner = s.orgMeshVertices[1]
    s:SetPosition(1, 2, 3)
    dirty = s.isPositionDirty
    s.scale = Vector3(2, 2, 2)
    s.cameraQuaternion = Quaternion.identity
    s:UpdateMatrix()
    placed = s.vertices[1]
    m = s.matrix
    s.sortZ = 4
    sortZ = s.sortZ
    white = #ZelSprite.NORMAL_COLOR

    local p = ZelSprite(Color(1, 0, 0, 1))
    red = p.colors[4].r
    p:SetColor(Color(0, 0, 0, 1))
    p:SetColorBlue(1)
    p:SetColorGreen(0.5)
    p:SetAlpha(0.25)
    c = p.colors[2]
    p.colors = { Color.white, Color.white, Color.white, Color.white, Color.red }  -- the first four count
    p.uv = ZelSprite.NORMAL_UV
    uvTop = p.uv[1].y

    local q = ZelSprite()
    noAtlas = q.atlas == nil
    q.atlas = atlas
    q:SetSpriteName(3)
    shown = q.spriteName
    q.enable = false
    q:Update()
    q:OnUpdate()
    q:Refresh()
    q:RenderCameraChanged()
    disabled = q.vertices[1].y
    q.localPosition = Vector3(1, 1, 1)
    lp = q.localPosition.x
    q.position = Vector3(5, 0, 0)
    pos = q.position.x
    noShadow = q.shadow == nil
    noRenderer = q.parentRenderer == nil
    noSort = q.sortTransform == nil
  )");
  EXPECT_FLOAT_EQ(static_cast<float>(lua_.Global("sortZ").AsNumber()), 4.0f);
  EXPECT_TRUE(Global("dirty").AsBool());
  EXPECT_EQ(Global("white").AsInteger(), 4);
  EXPECT_EQ(Global("red").AsNumber(), 1.0);
  EXPECT_EQ(Global("shown").AsInteger(), 3);
  // Update on a disabled sprite collapses its corners to zero instead of leaving the old ones.
  EXPECT_EQ(Global("disabled").AsNumber(), 0.0);
  EXPECT_EQ(Global("uvTop").AsNumber(), 1.0);
  EXPECT_EQ(Global("lp").AsNumber(), 1.0);
  EXPECT_EQ(Global("pos").AsNumber(), 5.0);
  for (const char* flag : {"noAtlas", "noShadow", "noRenderer", "noSort"}) EXPECT_TRUE(Global(flag).AsBool()) << flag;
  // Globals survive from one Run to the next, so a second chunk can split the vectors and the
  // colour into plain numbers that AsNumber can read.
  Run("x = corner.x; y = placed.y; z = placed.z; b = c.b; g = c.g; a = c.a");
  // Size (2, 1) around anchor (0, 0.5) puts the top left corner at (-1, 1, 0). Scaled by 2 and
  // moved by (1, 2, 3), its y is 1 * 2 + 2 = 4 and its z is 3.
  EXPECT_EQ(Global("x").AsNumber(), -1.0);
  EXPECT_EQ(Global("y").AsNumber(), 4.0);
  EXPECT_EQ(Global("z").AsNumber(), 3.0);
  EXPECT_EQ(Global("b").AsNumber(), 1.0);
  EXPECT_EQ(Global("g").AsNumber(), 0.5);
  EXPECT_EQ(Global("a").AsNumber(), 0.25);
}

TEST_F(ZelScriptTest, ArraysShorterThanFourAreRefused) {
  // The message names the array and the count it got, and it is raised by the constructor as well
  // as by the property setters below.
  EXPECT_NE(Error("ZelSprite(Vector2(1, 1), Vector2(0, 0), { Vector2(0, 0) }, ZelSprite.NORMAL_COLOR)").find("uv needs 4 entries, got 1"),
            std::string::npos);
  EXPECT_NE(Error("local s = ZelSprite(); s.colors = { Color.white }").find("colors needs 4 entries"), std::string::npos);
  EXPECT_NE(Error("local s = ZelSprite(); s.vertices = {}").find("vertices needs 4 entries"), std::string::npos);
}

TEST_F(ZelScriptTest, AnimatedSpritesFromLua) {
  // The sprite joins the renderer before Play, because the atlas that knows "walk" belongs to the
  // renderer. A forceDirection of -1 leaves the choice of block to the facing.
  Run(R"(
    s = ZelAnimationSprite(Color.white)
    Vantor.Test.ZelHost.Add(s)
    s.forceDirection = -1
    s.degreeOffset = 0
    s:Play({ "walk" })
    path = s.actions[1]
    s.dir = Vector2(0, 1)
    start = s.length
    dir3z = s.dir3.z
    s.dir3 = Vector3(-1, 0, 0)
    dirx = s.dir.x
    s.isLoop = true
    s.fps = 20
    s.frame = 4
    s.length = 10
    rest = s:GetRestTime()
    s.length = 6
    s:RandomFrame()
    random = s.frame
    s:Stop()
    s.actions = { "idle" }
    s:Refresh()
    s:RenderCameraChanged()
    s:OnUpdate()
    idle = s.length
    loop = s.isLoop
    fps = s.fps
  )");
  EXPECT_EQ(Global("path").AsString(), "walk");
  EXPECT_EQ(Global("start").AsInteger(), 6);
  // The two facings are views of one value: dir.y is dir3.z, and x is shared.
  EXPECT_EQ(Global("dir3z").AsNumber(), 1.0);
  EXPECT_EQ(Global("dirx").AsNumber(), -1.0);
  // (10 - 4) frames left at 20 frames a second are 0.3 s.
  EXPECT_NEAR(Global("rest").AsNumber(), 0.3, 1e-6);
  EXPECT_GE(Global("random").AsNumber(), 0.0);
  EXPECT_LE(Global("random").AsNumber(), 6.0);
  // Refresh looks the new action up and replaces the length of 6 written by hand, while isLoop and
  // fps keep what the script set.
  EXPECT_EQ(Global("idle").AsInteger(), 8);
  EXPECT_TRUE(Global("loop").AsBool());
  EXPECT_EQ(Global("fps").AsInteger(), 20);
}

TEST_F(ZelScriptTest, StartCoroutineRunsAScriptCoroutineOnTheRenderer) {
  Run(R"(
    steps = {}
    s = ZelSprite()
    Vantor.Test.ZelHost.Add(s)
    handle = s:StartCoroutine(function()
      steps[#steps + 1] = "start"
      coroutine.yield()
      steps[#steps + 1] = "next frame"
      coroutine.yield(0.1)
      steps[#steps + 1] = "later"
    end)
    running = handle.isRunning
    local co = coroutine.create(function() while true do coroutine.yield() end end)
    forever = s:StartCoroutine(co)
  )");
  EXPECT_TRUE(Global("running").AsBool());
  Run("n = #steps");
  EXPECT_EQ(Global("n").AsInteger(), 1);  // up to the first yield at once
  // A yield without a value waits for one frame.
  world_.Frame();
  Run("n = #steps");
  EXPECT_EQ(Global("n").AsInteger(), 2);
  world_.Frame(3);  // 0.05 s a frame: the 0.1 s wait is over in the second
  // If StopCoroutine(nil) raised an error, the chunk would end there and stopped would stay unset.
  // The forever routine has no end of its own, so only the stop can clear its isRunning.
  Run("n = #steps; done = not handle.isRunning; s:StopCoroutine(forever); s:StopCoroutine(nil); stopped = not forever.isRunning");
  EXPECT_EQ(Global("n").AsInteger(), 3);
  EXPECT_TRUE(Global("done").AsBool());
  EXPECT_TRUE(Global("stopped").AsBool());
}

TEST_F(ZelScriptTest, ACoroutineErrorEndsOnlyThatRoutineAndIsReported) {
  std::string reported;
  // The reporter writes to a local by reference, so the failing routine has to be resumed while
  // this test is still running.
  lua_.Server().SetErrorReporter([&](const script::LuaError& e) { reported = e.Message(); });
  Run(R"(
    s = ZelSprite()
    Vantor.Test.ZelHost.Add(s)
    h = s:StartCoroutine(function() coroutine.yield(); error("boom") end)
  )");
  // The error lies behind a yield, so it is raised when the frame resumes the routine and not
  // inside Run. That is why it arrives at the reporter.
  world_.Frame();
  EXPECT_NE(reported.find("boom"), std::string::npos);
  Run("over = not h.isRunning");
  EXPECT_TRUE(Global("over").AsBool());
  EXPECT_NE(Error("ZelSprite():StartCoroutine(5)").find("function or a coroutine"), std::string::npos);
  // Without a renderer the routine is refused with a line, not run.
  Run("ran = false; h2 = ZelSprite():StartCoroutine(function() ran = true end); refused = not h2.isRunning");
  // The refused call still returns a handle, which the script can ask for isRunning without a nil
  // check.
  EXPECT_FALSE(Global("ran").AsBool());
  EXPECT_TRUE(Global("refused").AsBool());
}

}  // namespace
}  // namespace zel_test
