#pragma once
// Puts every layer's process-wide state back as a fresh process has it: the engine's, then each game
// layer's ResetForTests(). For programs that run the whole client (start-up, its benchmark); one
// fixture or program at a time, from the main thread. Programs that include it link every layer
// (vantor_app_core pulls them all in).

#include "boot/reset_for_tests.h"
#include "engine/core/reset_for_tests.h"
#include "foundation/reset_for_tests.h"
#include "host/reset_for_tests.h"
#include "loader/reset_for_tests.h"
#include "net/reset_for_tests.h"
#include "platform/reset_for_tests.h"
#include "view/reset_for_tests.h"

namespace vantor_test {

inline void ResetAllLayers() {
  engine::ResetForTests();
  Vantor::Foundation::ResetForTests();
  Vantor::Loader::ResetForTests();
  Vantor::Net::ResetForTests();
  Vantor::Platform::ResetForTests();
  Vantor::View::ResetForTests();
  Vantor::Host::ResetForTests();
  Vantor::Boot::ResetForTests();
}

}  // namespace vantor_test
