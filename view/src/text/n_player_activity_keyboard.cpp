// NPlayerActivityKeyboard (a global script class): the Java stand-in's keyboard for the native
// text entry, so that sample scripts can type as a player would. A desktop-only control: the app's
// scripts never call it. Type(text, finish) posts the keys to the Java thread (onChange, then with
// finish onDone); false while no entry is open or without a Java side.

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "javaside/java_runtime.h"
#include "javaside/n_player_activity.h"

namespace Vantor::View {

namespace {

struct NPlayerActivityKeyboard {
  static javaside::NPlayerActivity* Activity() {
    javaside::JavaRuntime* runtime = javaside::JavaRuntime::CurrentOrNull();
    return runtime ? runtime->FindClass<javaside::NPlayerActivity>(javaside::NPlayerActivity::kName) : nullptr;
  }
  static bool Type(const std::string& text, bool finish) {
    javaside::NPlayerActivity* activity = Activity();
    return activity && activity->Type(text, finish);
  }
  static bool IsOpen() {
    const javaside::NPlayerActivity* activity = Activity();
    return activity && activity->Current().open;
  }
  // Blocks until the Java side has run what was typed (the stand-in's threads are quick).
  static void Settle() {
    if (javaside::JavaRuntime* runtime = javaside::JavaRuntime::CurrentOrNull()) runtime->WaitUntilIdle();
  }
};

}  // namespace

void RegisterNPlayerActivityKeyboard() {
  engine::ClassBuilder<NPlayerActivityKeyboard>("NPlayerActivityKeyboard")
      .Static("Type", &NPlayerActivityKeyboard::Type)
      .Static("IsOpen", &NPlayerActivityKeyboard::IsOpen)
      .Static("Settle", &NPlayerActivityKeyboard::Settle);
}

}  // namespace Vantor::View
