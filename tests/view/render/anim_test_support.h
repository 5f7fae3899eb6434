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
#include "script/lua_error.h"
#include "script/script_server.h"
#include "test_support/log_capture.h"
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
    script::StartOptions options;
    options.bindOnWorker = false;
    server_ = std::make_unique<script::ScriptServer>();
    server_->Start(std::move(options));
    ASSERT_TRUE(server_->IsBound());
  }
  void TearDown() override { server_.reset(); }

  engine::World& World() { return world_.World(); }
  void Frame(int count = 1) { world_.Frame(count); }

  template <class T>
  T* Add(const std::string& name = "animated") {
    return World().CreateObject(name)->AddComponent<T>();
  }

  // Runs Lua code; a Lua error fails the test with its message and traceback.
  void Run(const std::string& code) {
    try {
      server_->DoString(code, "=test");
    } catch (const script::LuaError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // A global function defined by `code` (which must define a global named `name`).
  script::LuaFunction Function(const std::string& name, const std::string& code) {
    Run(code);
    return server_->GetFunction(name);
  }
  // An asset owned by the engine's store, as loaded assets are.
  template <class T>
  T* Keep(std::unique_ptr<T> asset) {
    return engine::AssetStore::Instance().Adopt(std::move(asset));
  }
  double Number(const std::string& global) {
    engine::Variant v = server_->GetGlobal(global);
    return v.IsNil() ? 0.0 : v.AsNumber();
  }

  vantor_test::LogCapture log_;
  vantor_test::TempWorld world_{{.prefix = "vantor-anim-",
                                 .resets = {&Vantor::View::ResetForTests},
                                 .frameSeconds = kFrame}};
  std::unique_ptr<script::ScriptServer> server_;
};

}  // namespace anim_test
