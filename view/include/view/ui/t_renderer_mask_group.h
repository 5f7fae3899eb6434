#pragma once
// TRendererMaskGroup (a global script class): at Awake, once (`isInit`), gives every renderer below it,
// inactive ones included, a TRendererMaskItem unless its object has one.
// Thread: main thread only.

#include "engine/core/component.h"

namespace Vantor::View {

class TRendererMaskGroup final : public engine::Component {
 public:
  bool isInit = false;

 protected:
  void Awake() override;
};

}  // namespace Vantor::View
