#pragma once
// WaitForLanguageHasBeenSet: the start-up wait for the language table. A routine that co_awaits it
// goes on once Localization::localizationHasBeenSet() is true, or once timeOut minutes (0.1: six
// seconds) have passed since it was made.
//
// Time is the current World's unscaled clock: monotonic (a change of the wall clock neither ends
// nor stretches the wait) and virtual under the default runner, so a test drives it frame by frame.
// Without a World it uses the steady clock.
//
// Thread: main thread only.

#include "engine/core/routine.h"

namespace Vantor {

class WaitForLanguageHasBeenSet final : public engine::WaitObject {
 public:
  static constexpr double timeOut = 0.1;  // minutes

  WaitForLanguageHasBeenSet();
  bool KeepWaiting() override;
  // Always nothing; Reset does nothing (kept for callers that treat it as an enumerator).
  void Reset() {}

 private:
  static double NowSeconds();
  double begin_;
};

}  // namespace Vantor
