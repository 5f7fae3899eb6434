#pragma once
// SetResolutionScript: remembers the first run's screen size in the stored settings
// ("InitialScreenWidth", "InitialScreenHeight", written once) and logs the resolution a stored
// "ScreenWidth" asks for. The stand-in renders at the screen's size, so the asked resolution is logged
// and not applied. Scripts read and write `screenWidth` and `screenHeight` (statics, process-wide;
// ResetForTests puts them back to 0).
// Thread: main thread only (the settings are the current World's).

#include "engine/core/component.h"

namespace Vantor::View {

class SetResolutionScript final : public engine::Component {
 public:
  static int screenWidth;
  static int screenHeight;

  static void InitialScreen();
  void AdjustResolution();
  static void AdjustResolution(int width);
  static void ResetForTests();

 protected:
  void Awake() override {
    InitialScreen();
    AdjustResolution();
  }
};

}  // namespace Vantor::View
