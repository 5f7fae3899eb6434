/*
 * Keeps the first screen size ever measured in the stored settings and publishes it as two static
 * fields registered with the engine. InitialScreen fills both through RememberedOnce, so it has to
 * run before anything reads them; until then, and after ResetForTests, they hold 0. The
 * AdjustResolution overloads write log lines.
 */
#include "view/ui/set_resolution_script.h"

#include <string>

#include "engine/core/stored_settings.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "foundation/diagnostics/tlogger.h"
#include "javaside/web_view_plugin.h"

namespace Vantor::View {

int SetResolutionScript::screenWidth = 0;
int SetResolutionScript::screenHeight = 0;

namespace {

constexpr const char* kInitialWidthKey = "InitialScreenWidth";
constexpr const char* kInitialHeightKey = "InitialScreenHeight";
constexpr const char* kScreenWidthKey = "ScreenWidth";

// Returns the stored value, or stores and returns current when the key is absent. A first run at
// 1080 saves 1080, and a later run measuring 720 still gets 1080. Since -1 marks absence, a saved
// -1 would be measured afresh.
int RememberedOnce(const char* key, int current) {
  engine::StoredSettings& prefs = engine::World::Current().Prefs();
  int value = prefs.GetInt(key, -1);
  if (value == -1) {
    value = current;
    prefs.SetInt(key, value);
    prefs.Save();
  }
  return value;
}

}  // namespace

void SetResolutionScript::InitialScreen() {
  screenWidth = RememberedOnce(kInitialWidthKey, javaside::WebViewPlugin::ScreenWidth());
  screenHeight = RememberedOnce(kInitialHeightKey, javaside::WebViewPlugin::ScreenHeight());
}

void SetResolutionScript::AdjustResolution() {
  TLogger::LogSys("Screen Resolution " + std::to_string(javaside::WebViewPlugin::ScreenWidth()) + "x" +
                  std::to_string(javaside::WebViewPlugin::ScreenHeight()));
  AdjustResolution(engine::World::Current().Prefs().GetInt(kScreenWidthKey, -1));
}

void SetResolutionScript::AdjustResolution(int width) {
  TLogger::LogSys("Reset Screen Resolution to " + std::to_string(width));
}

void SetResolutionScript::ResetForTests() {
  screenWidth = 0;
  screenHeight = 0;
}

void RegisterSetResolutionScript() {
  using T = SetResolutionScript;
  engine::ClassBuilder<T>("SetResolutionScript")
      .Base<engine::Component>()
      .StaticField("screenWidth", &T::screenWidth)
      .StaticField("screenHeight", &T::screenHeight);
}

}  // namespace Vantor::View
