/*
 * Keeps a waiter going until localization is marked as set or timeOut has passed since
 * construction.
 */
#include "foundation/text/wait_for_language_has_been_set.h"

#include <chrono>

#include "engine/core/world.h"
#include "foundation/text/localization.h"

namespace Vantor {

WaitForLanguageHasBeenSet::WaitForLanguageHasBeenSet() : begin_(NowSeconds()) {}

double WaitForLanguageHasBeenSet::NowSeconds() {
  if (engine::World* world = engine::World::CurrentOrNull()) return world->GetTime().UnscaledTime();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool WaitForLanguageHasBeenSet::KeepWaiting() {
  // timeOut is compared in minutes: 90 seconds of waiting count as 1.5.
  const double minutes = (NowSeconds() - begin_) / 60.0;
  return minutes < timeOut && !Localization::localizationHasBeenSet();
}

}  // namespace Vantor
