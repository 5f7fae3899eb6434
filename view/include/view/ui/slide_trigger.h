#pragma once
// SlideTrigger (global): clicks the engine button on its own object every frame while exactly one
// finger is on the screen over it (the first UI hit is this object or lies below it).
//
// The UI ray cast is done at most once a frame for all instances: the first instance that tests in a
// frame casts at its touch position into the shared hit list, the others reuse it; the shared flag is
// set again in LateUpdate. The list also remembers the frame it was cast in, so a frame whose
// instances all left before LateUpdate never hands a later frame last frame's hits.
// Thread: main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_data.h"

class SlideTrigger final : public engine::Component {
 public:
  // The shared cast: hits of this frame's cast and whether a cast is due.
  static std::vector<engine::RaycastResult>& overList();
  static bool flag;

  std::shared_ptr<engine::PointerEventData> pointEvent;

 protected:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool IsPointerOn(const engine::Vector2& position);
  static std::int64_t castFrame_;
};
