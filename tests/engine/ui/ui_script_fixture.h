#pragma once
// A UiTest with a script state bound to its World (every engine class exported), for the cases that
// drive the UI from Lua as scripts do.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine_types.h"
#include "engine/core/type_builder.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/ui_mesh_builder.h"
#include "test_support/script_runner.h"
#include "ui_test_support.h"

namespace ui_test {

// A mesh effect that lifts every vertex by `lift`, registered for the scripts as Vantor.Test.LiftEffect.
class LiftEffect final : public engine::BaseMeshEffect {
 public:
  float lift = 1.0f;
  void ModifyMesh(engine::UIMeshBuilder& vh) override {
    for (int i = 0; i < vh.VertexCount(); ++i) {
      engine::UIVertex v = vh.VertexAt(i);
      v.position.y += lift;
      vh.SetVertex(i, v);
    }
  }
};

class UiScriptTest : public UiTest {
 protected:
  void SetUp() override {
    engine::RegisterEngineTypes();
    if (!engine::ClassOfOrNull<LiftEffect>())
      engine::ClassBuilder<LiftEffect>("Vantor.Test.LiftEffect").Base<engine::BaseMeshEffect>().Field("lift", &LiftEffect::lift);
    ASSERT_NO_FATAL_FAILURE(lua_.Start());
  }
  void TearDown() override { lua_.Stop(); }

  // Runs Lua code; a Lua error fails the test with its message and traceback.
  void Run(const std::string& code) { lua_.Run(code); }

  vantor_test::ScriptRunner lua_;
};

}  // namespace ui_test
