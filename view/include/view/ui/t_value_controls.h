#pragma once
// TSlider and TToggle (global): the engine's slider and toggle that drop every listener of their
// value-changed event when destroyed, so that script functions they hold are let go with them.
// Thread: main thread only.

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

class TSlider final : public engine::Slider {
 protected:
  void OnDestroy() override {
    engine::Slider::OnDestroy();
    GetOnValueChanged()->RemoveAllListeners();
  }
};

class TToggle final : public engine::Toggle {
 protected:
  void OnDestroy() override {
    engine::Toggle::OnDestroy();
    GetOnValueChanged()->RemoveAllListeners();
  }
};
