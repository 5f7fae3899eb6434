#pragma once
// Vantor::View::CurveManager: a scene's store of easing curves (set in the scene). The one created
// last is `instance()` (null when none lives); Destroy() gives the slot up. Not exposed to scripts.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/animation_curve.h"

namespace Vantor::View {

class CurveManager : public engine::Component {
 public:
  CurveManager() = default;

  std::vector<engine::AnimationCurve> curves;

  static CurveManager* instance();
  void Destroy();

 protected:
  void Awake() override;
};

}  // namespace Vantor::View
