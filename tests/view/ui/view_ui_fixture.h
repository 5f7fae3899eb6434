#pragma once
// The view UI tests' fixture: the engine's event-test World (an overlay canvas with a raycaster and an
// event system, targets in screen pixels) with the view's classes registered and a script state bound
// to it, so cases drive the toolkit through injected input and from Lua as scripts do.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../engine/ui/event_test_support.h"
#include "engine/ui/ui_snapshot.h"
#include "test_support/script_runner.h"
#include "view/reset_for_tests.h"
#include "view/view_exports.h"

namespace view_ui_test {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

class ViewUiTest : public ui_test::EventTest {
 protected:
  void SetUp() override {
    Vantor::View::RegisterViewExports();
    Vantor::View::ResetForTests();
    StartScripts();
  }
  void TearDown() override {
    Vantor::View::ResetForTests();
    lua_.Stop();
  }

  void StartScripts() {
    ASSERT_NO_FATAL_FAILURE(lua_.Start());
  }

  // Runs Lua code; a Lua error fails the test with its message and traceback.
  void Run(const std::string& code) { lua_.Run(code); }
  // The value of a Lua expression as text (tostring).
  std::string Eval(const std::string& expression) {
    Run("__result = tostring(" + expression + ")");
    const engine::Variant v = lua_.Server().GetGlobal("__result");
    return v.GetKind() == engine::Variant::Kind::String ? v.AsString() : std::string("<no result>");
  }

  // Writes a picture of the last recorded frame to $VANTOR_KEEP_SNAPSHOT, or to `fileName` in the
  // test's temporary folder, for people to look at.
  void SavePicture(const std::string& fileName) {
    const char* keep = std::getenv("VANTOR_KEEP_SNAPSHOT");
    const std::filesystem::path path =
        keep ? std::filesystem::path(keep) : std::filesystem::path(::testing::TempDir()) / fileName;
    std::string error;
    ASSERT_TRUE(engine::UISnapshot::Save(World(), path, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 0u);
  }

  template <class T>
  void SetGlobal(const std::string& name, const T& value) {
    lua_.Server().SetGlobalValue(name, value);
  }

  vantor_test::ScriptRunner lua_;
};

}  // namespace view_ui_test
