// The animation family driven from Lua as scripts use it: adding the components by name, their
// fields, the plays and stops, the routines' handles, the callbacks called with the animation, and
// bad arguments refused with the member's name.

#include <gtest/gtest.h>

#include <memory>

#include "anim_test_support.h"
#include "engine/render/material.h"

namespace anim_test {
namespace {

// Drives the animation components from Lua, with most checks written as Lua asserts inside the
// chunks. A test runs a chunk that creates and sets up components, advances the world from C++
// where time has to pass, then runs another chunk to look at the result. Names assigned without
// local stay global, which is how later chunks and the C++ code reach the same objects. Many
// checks need no frames, because Play writes the value of its start position at once.
TEST_F(AnimTest, AScriptPlaysAPingPongScaleAndGetsItsCallbacks) {
  Run(R"lua(
    local object = SceneObject("pop")
    pop = object:AddComponent("ScaleAnimation")
    pop.from = Vector3(0, 0, 0)
    pop.to = Vector3(2, 2, 2)
    pop.duration = 0.5
    pop.delay = 0
    pop.tweenType = TweenPlayType.PingPong
    pop.animationCurve = AnimationCurve.Linear(0, 0, 1, 1)
    assert(pop.tweenType == TweenPlayType.PingPong and pop.duration == 0.5 and pop.startValue == -1)
    steps, finishedWith = 0, nil
    pop.intervalCallBack = function(a) steps = steps + 1 end
    pop.finishedCallBack = function(a) finishedWith = a end
    pop.isReceivePause = false
    pop.isReceiveTimeScale = false
    assert(not pop.isReceivePause and not pop.isReceiveTimeScale and not pop.isAutoPlay and not pop.isPlayAwake)
    routine = pop:YieldPlay()
    waiter = pop:YiedWaitFinish()
    assert(pop.isPlaying and routine.isRunning and waiter.isRunning)
  )lua");
  // With a duration of 0.5 s the three steps scale to 0, 1 and 2, so the play is at its turn and
  // must not have finished.
  Frame(3);
  Run(R"lua(
    local s = pop.transform.localScale
    assert(math.abs(s.x - 2) < 1e-5, tostring(s))   -- the turn at the far end
    assert(finishedWith == nil and pop.isPlaying)
  )lua");
  // Two more steps bring the scale back through 1 to 0, which ends the play and both routines. The
  // interval callback has then run four times over the five steps.
  Frame(2);
  Run(R"lua(
    assert(finishedWith == pop, tostring(finishedWith))
    assert(steps == 4 and not pop.isPlaying and not routine.isRunning and not waiter.isRunning, steps)
    assert(pop.transform.localScale.x == 0)
  )lua");
}

TEST_F(AnimTest, ScriptsDriveAFrameAnimationsPositionAndPasses) {
  // Reading the length loads the frames, so the count must be set before it. Play(1) takes up its
  // position at once, without waiting for a frame.
  Run(R"lua(
    anim = SceneObject("frames"):AddComponent("Vantor.Test.RecordingFrames")
    anim.frames = 4
    assert(anim.length == 4 and anim.loads == 1)
    anim.fps = 8
    anim.isLoop = true
    anim.isClock = true
    assert(anim.fps == 8 and anim.isLoop and anim.isClock)
    intervals = 0
    anim.intervalCallBack = function(a) intervals = intervals + 1; lastFrame = a.currentFrame end
    anim:Play(1)
    assert(anim.isPlaying and anim.fframe == 1 and anim.currentFrame == 1)
  )lua");
  Frame(3);  // two frames a step: 1, 3, 5 -> wraps to 1
  // ShowFrame keeps the fraction in fframe, while currentFrame is the whole part: 3.5 shows frame
  // 3. A length set by hand replaces the loaded one, and the backward starts then count from it:
  // with length 5, Play() starts at 4 and YieldPlay(2) at 5 - 2 - 1 = 2.
  Run(R"lua(
    assert(intervals == 3 and lastFrame == 1, intervals .. " " .. tostring(lastFrame))
    anim:Stop(2)
    assert(not anim.isPlaying and anim.currentFrame == 2)
    anim:ShowFrame(3.5)
    assert(anim.fframe == 3.5 and anim.currentFrame == 3 and not anim.isPlaying)
    anim.frames = 6
    anim:ReloadFrame()
    assert(anim.length == 6 and anim.loads == 2)
    anim.length = 5
    assert(anim.length == 5)
    anim.fframe = 4
    anim.isLoop = false
    anim.isClock = false
    anim:SetRepeat(0)
    anim:Play()
    assert(anim.fframe == 4)   -- a backward start is mirrored: 5 - 0 - 1
    anim:Stop()
    assert(anim.fframe == 0)
    handle = anim:YieldPlay(2)
    assert(handle.isRunning and anim.fframe == 2)
    local shown = anim.shown
    assert(shown[#shown] == 2)
    anim:OnDestroy()            -- the destroyed hook drops the callbacks
    anim:Stop()
  )lua");
  // The play was stopped from the script, so these frames give the waiting routine the chance to
  // see it and end.
  Frame(2);
  Run(R"lua(
    assert(not handle.isRunning and not anim.isPlaying)
  )lua");
}

TEST_F(AnimTest, ScriptsUseTheRootsHooksInitAndRepeat) {
  // The hooks are called by hand, so each setting can be checked alone: isAutoPlay acts in
  // OnEnable and isPlayAwake in Awake. With auto-play off, OnEnable still puts the position at
  // startValue, here 0.5. Play() without a frame starts at 0 and not at startValue, and Play(0.25)
  // takes its position at once even though a delay is set. OnDestroy leaves the curve without
  // keys.
  Run(R"lua(
    tween = SceneObject("t"):AddComponent("Vantor.Test.RecordingTween")
    tween.isAutoPlay = true
    tween:OnDisable()
    tween:OnEnable()            -- auto-play plays
    assert(tween.isPlaying)
    tween:Stop()
    assert(not tween.isPlaying)
    tween.isPlayAwake = true
    tween.isAutoPlay = false
    tween:Awake()               -- play on creation
    assert(tween.isPlaying and not tween.isAutoPlay)
    tween:Stop(0)
    tween:Start()
    tween:OnStart()
    tween:Init()
    tween:Init()
    tween:SetRepeat(1)
    tween.startValue = 0.5
    tween:OnEnable()
    assert(tween.fframe == 0.5)
    tween.delay = 0.25
    assert(tween.delay == 0.25 and tween.startValue == 0.5)
    tween:Play(0.25)
    assert(tween.isPlaying and tween.fframe == 0.25)
    tween:Play()
    assert(tween.fframe == 0)
    tween:OnDestroy()
    assert(tween.animationCurve.length == 0)
  )lua");
}

TEST_F(AnimTest, ScriptsFadeThroughAlphaAnimationAndReadItsGraphics) {
  // The defaults fade out, from 1 to 0, so the chunk swaps them. Play() then shows alpha 0 and
  // Play(1) the end value 1, both without a frame. The sprite list holds the very Image that was
  // added, so a script can change the graphic through it.
  Run(R"lua(
    local page = RectTransform.CreateObject("page", nil)
    local image = page:AddComponent("Image")
    fade = page:AddComponent("AlphaAnimation")
    assert(fade.from == 1 and fade.to == 0)
    fade.from = 0
    fade.to = 1
    fade:Play()
    assert(#fade.sprite == 1 and fade.sprite[1] == image)
    assert(image.color.a == 0)
    fade:Play(1)
    assert(image.color.a == 1)
    fade.sprite[1].color = Color(1, 0, 0, 1)
    scale = SceneObject("s"):AddComponent("ScaleAnimation")
    assert(scale.from.x == 0.5 and scale.to.x == 1)
  )lua");
}

TEST_F(AnimTest, ScriptsAreRefusedNonFiniteTimings) {
  // 0 / 0 gives NaN, which compares false with every number, so an ordinary range test can let it
  // through; math.huge covers infinity. The setters name the member in their error, while Play
  // names its argument. The text is matched as a Lua pattern, so its parentheses are escaped with
  // a percent sign.
  Run(R"lua(
    local tween = SceneObject("t"):AddComponent("ScaleAnimation")
    for _, member in ipairs({"delay", "duration", "fps", "fframe", "length", "startValue"}) do
      local ok, err = pcall(function() tween[member] = 0 / 0 end)
      assert(not ok and err:find("bad argument to '" .. member .. "' %(value must be a finite number%)"), member .. ": " .. tostring(err))
    end
    local ok, err = pcall(function() tween:Play(math.huge) end)
    assert(not ok and err:find("'Play' %(frame must be a finite number%)"), tostring(err))
  )lua");
}


TEST_F(AnimTest, ScriptsSetUpEveryTweenOfTheFamily) {
  // Keep takes over the material and hands back a plain pointer, which the script and the checks
  // after it both use.
  engine::Material* glow = Keep(std::make_unique<engine::Material>("glow", "FX/Glow"));
  // The global must be set before the chunk runs, since the chunk assigns it to the shader tween
  // and to the renderer.
  lua_.Server().SetGlobalValue("glow", glow);
  // Play(1) jumps to the end, so each tween can be checked against its "to" value without running
  // a frame. Zero in isLockAxes leaves every axis free, so the line tween reaches (3, 4, 5). The
  // fantasy curve is flat at 0, so its range of 2 adds no offset and the end is exactly (0, 4, 0).
  // In the group, Revert plays backward and Play forward again, which shows in isClock. The colour
  // tween has no renderer until its first play finds the one on its object.
  Run(R"lua(
    local ui = RectTransform.CreateObject("ui", nil)
    local image = ui:AddComponent("Image")
    local color = ui:AddComponent("ColorAnimation")
    color.from = Color(0, 0, 0, 1)
    color.to = Color(1, 1, 1, 1)
    assert(#color.sprite == 1)
    color.sprite = {}
    assert(#color.sprite == 0)

    local line = SceneObject("line"):AddComponent("LineAnimation")
    line.isLockAxes = Vector3(0, 0, 0)
    line.from = Vector3(1, 2, 3)
    line.to = Vector3(3, 4, 5)
    line:Play(1)
    assert(line.transform.localPosition == Vector3(3, 4, 5), tostring(line.transform.localPosition))

    local rt = ui:AddComponent("RTLineAnimation")
    rt.isLockAxes = Vector3(0, 0, 0)
    rt.to = Vector3(8, 6, 0)
    rt:Play(1)
    assert(ui:GetComponent("RectTransform").anchoredPosition == Vector2(8, 6))

    local fantasy = SceneObject("fantasy"):AddComponent("FantasyLineAnimation")
    fantasy.fantasyCurve = AnimationCurve.Linear(0, 0, 1, 0)
    fantasy.fantasyCurveRange = 2
    fantasy.isLockAxes = Vector3(0, 0, 0)
    fantasy.from = Vector3(0, 0, 0)
    fantasy.to = Vector3(0, 4, 0)
    fantasy.IsLineDirection = false
    fantasy:Play(1)
    assert(fantasy.transform.localPosition == Vector3(0, 4, 0) and fantasy.fantasyCurveRange == 2)

    local rotate = SceneObject("rotate"):AddComponent("RotateAnimation")
    rotate.from = Vector3(0, 0, 0)
    rotate.to = Vector3(0, 90, 0)
    rotate:Play(1)
    assert(math.abs(rotate.transform.localEulerAngles.y - 90) < 1e-3)

    local shader = SceneObject("shader"):AddComponent("ShaderAnimation")
    shader:Awake()
    shader.mat = glow
    shader.animationType = ShaderAnimationType.Vector
    shader.shaderName = "_Offset"
    shader.fromF, shader.toF = 0, 1
    shader.fromV, shader.toV = Vector3(0, 0, 0), Vector3(2, 4, 6)
    shader.fromC, shader.toC = Color(1, 1, 1, 1), Color(0, 0, 0, 1)
    assert(shader.animationType == ShaderAnimationType.Vector and shader.shaderName == "_Offset")
    assert(shader.toV == Vector3(2, 4, 6) and shader.toC == Color(0, 0, 0, 1) and shader.fromF == 0 and shader.toF == 1)
    assert(shader.fromV == Vector3(0, 0, 0) and shader.fromC == Color(1, 1, 1, 1) and shader.mat == glow)
    shader:Play(1)

    local group = SceneObject("group"):AddComponent("AnimGroup")
    group.anims = {line, rotate}
    group:SetDuration(0.5)
    group:SetDelay(0)
    assert(line.duration == 0.5 and #group.anims == 2)
    group:Revert()
    assert(not line.isClock and line.isPlaying)
    group:Play()
    assert(rotate.isClock and rotate.fframe == 0)
    group:Stop(0)
    assert(not line.isPlaying and not rotate.isPlaying)

    local drawn = SceneObject("drawn")
    local renderer = drawn:AddComponent("MeshRenderer")
    renderer.sharedMaterial = glow
    local matAlpha = drawn:AddComponent("MatAlphaAnimation")
    matAlpha.from, matAlpha.to = 0, 0.5
    matAlpha.render = renderer
    assert(matAlpha.render == renderer and matAlpha.to == 0.5 and matAlpha.from == 0)
    local matColor = drawn:AddComponent("MatColorAnimation")
    matColor.from, matColor.to = Color(0, 0, 0, 1), Color(0, 0, 1, 1)
    assert(matColor.render == nil and matColor.to == Color(0, 0, 1, 1))
    matColor:Play(1)            -- finds the renderer on its object
    assert(matColor.render == renderer)
    local uv = drawn:AddComponent("MatUVAnimation")
    uv.from, uv.to = 0, 1
    uv.uSpeed, uv.vSpeed = 2, 1
    uv.propertyName = "_Detail"
    assert(uv.uSpeed == 2 and uv.vSpeed == 1 and uv.propertyName == "_Detail" and uv.from == 0 and uv.to == 1)
    uv:Play(1)
    matAlpha:Play(1)
    drawnMaterial = renderer.material

    local flip = ui:AddComponent("ImageAnimation")
    flip.atlas = ui:AddComponent("Atlas")
    assert(flip.atlas ~= nil)
    flip.image = image
    flip.prevName = "walk"
    flip.sprites = {}
    assert(flip.image == image and flip.prevName == "walk" and #flip.sprites == 0 and flip.length == 0)
  )lua");
  // The shader tween was given glow itself, so the value lands there and not on a copy; the three
  // components fill x, y and z, and w is 0.
  EXPECT_EQ(glow->GetVector("_Offset"), engine::Vector4(2, 4, 6, 0));
  engine::Variant drawn = lua_.Server().GetGlobal("drawnMaterial");
  ASSERT_FALSE(drawn.IsNil());
  // The script value holds a general object, so the cast gives null if it is not a Material, and
  // the assertion below stops the test before it is used.
  auto* instance = dynamic_cast<engine::Material*>(drawn.AsObject().Get());
  ASSERT_NE(instance, nullptr);
  // The three renderer tweens must have written to the renderer's own instance and not to glow.
  EXPECT_NE(instance, glow);
  // The end value 1 is multiplied by each speed, giving an offset of 1 * 2 = 2 along u and 1 * 1 =
  // 1 along v; the scale stays (1, 1).
  EXPECT_EQ(instance->GetVector("_Detail_ST"), engine::Vector4(1, 1, 2, 1));
  EXPECT_EQ(instance->GetColor("_Color"), engine::Color(0, 0, 1, 1));
  // The alpha tween ends at 0.5 and writes it to the colour channels, so reading red is enough to
  // see it.
  EXPECT_FLOAT_EQ(instance->GetColor("_AddColor").r, 0.5f);
}

}  // namespace
}  // namespace anim_test
