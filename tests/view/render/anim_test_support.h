#pragma once
// The animation tests' World (fixed 0.25 s frames, so tween positions are exact binary fractions), a
// script state bound to it, the log capture, and two recording members of the family that Lua can add
// too (Vantor.Test.RecordingFrames, Vantor.Test.RecordingTween).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "test_support/log_capture.h"
#include "test_support/script_runner.h"
#include "test_support/temp_world.h"
#include "view/render/anim_clock.h"
#include "view/render/anim_frame.h"
#include "view/render/anim_tween.h"
#include "view/reset_for_tests.h"
#include "view/view_exports.h"

namespace anim_test {

using Vantor::View::AnimationClockSettings;
using Vantor::View::FrameAnimation;
using Vantor::View::TrunkAnimation;
using Vantor::View::TTweenAnimation;
using Vantor::View::TweenPlayType;

// A frame animation of `frames` frames that records every frame it shows and every load.
class RecordingFrames final : public FrameAnimation {
 public:
  int frames = 10;
  int loads = 0;
  std::vector<int> shown;

 protected:
  void LoadFrame() override {
    ++loads;
    SetLength(static_cast<float>(frames));
  }
  void PlayIntervarl() override { shown.push_back(currentFrame()); }
};

// A tween that records every value handed to it.
class RecordingTween final : public TTweenAnimation {
 public:
  std::vector<float> values;

 protected:
  void TweenPlayIntervarl(float value) override { values.push_back(value); }
};

// The root alone, recording each clock step and OnInit.
class StepRecorder final : public TrunkAnimation {
 public:
  std::vector<float> steps;
  int inits = 0;

 protected:
  void OnUpdate(float deltaTime) override { steps.push_back(deltaTime); }
  void OnInit() override { ++inits; }
};

class AnimTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.25;

  void SetUp() override {
    Vantor::View::RegisterViewExports();
    if (!engine::ClassOfOrNull<RecordingFrames>()) {
      engine::ClassBuilder<RecordingFrames>("Vantor.Test.RecordingFrames")
          .Base<FrameAnimation>()
          .Field("frames", &RecordingFrames::frames)
          .Field("loads", &RecordingFrames::loads)
          .Field("shown", &RecordingFrames::shown);
      engine::ClassBuilder<RecordingTween>("Vantor.Test.RecordingTween")
          .Base<TTweenAnimation>()
          .Field("values", &RecordingTween::values);
    }
    ASSERT_NO_FATAL_FAILURE(lua_.Start());
  }
  void TearDown() override { lua_.Stop(); }

  engine::World& World() { return world_.World(); }
  void Frame(int count = 1) { world_.Frame(count); }

  template <class T>
  T* Add(const std::string& name = "animated") {
    return World().CreateObject(name)->AddComponent<T>();
  }

  // Runs Lua code; a Lua error fails the test with its message and traceback.
  void Run(const std::string& code) { lua_.Run(code); }
  // A global function defined by `code` (which must define a global named `name`).
  script::LuaFunction Function(const std::string& name, const std::string& code) {
    Run(code);
    return lua_.Server().GetFunction(name);
  }
  // An asset owned by the engine's store, as loaded assets are.
  template <class T>
  T* Keep(std::unique_ptr<T> asset) {
    return engine::AssetStore::Instance().Adopt(std::move(asset));
  }
  double Number(const std::string& global) {
    engine::Variant v = lua_.Server().GetGlobal(global);
    return v.IsNil() ? 0.0 : v.AsNumber();
  }

  vantor_test::LogCapture log_;
  vantor_test::TempWorld world_{{.prefix = "vantor-anim-",
                                 .resets = {&Vantor::View::ResetForTests},
                                 .frameSeconds = kFrame}};
  vantor_test::ScriptRunner lua_;
};

}  // namespace anim_test
