#pragma once
// DontDestroyOnLoaded (Vantor.Utils): when the component is created (Awake), its object is kept across
// scene loads. The engine keeps roots only: on a child object the engine logs a warning and the mark
// is not made (mark the root).
// Thread: main thread only.

#include "engine/core/component.h"

namespace Vantor::Utils {

class DontDestroyOnLoaded final : public engine::Component {
 protected:
  void Awake() override;
};

}  // namespace Vantor::Utils
