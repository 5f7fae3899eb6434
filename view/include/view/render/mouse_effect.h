#pragma once
// MouseEffect: a short marker where the screen is pressed. In the frame in which the primary pointer
// (finger 0) goes down, the press is converted to a point of the canvas's rectangle through the
// canvas's world camera; when that works, a marker taken from the pool (a copy of `follow` under
// `follow`'s parent, made on demand) shows at that anchored position for 0.5 s of game time and goes
// back into the pool. Presses that miss the rectangle are ignored; presses within the 0.5 s take
// further markers. Markers are never destroyed by the component (they live under `follow`'s parent).
// Thread: main thread only.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector2.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "foundation/collections/easy_object_pool.h"

namespace Vantor::View {

class MouseEffect final : public engine::Component {
 public:
  using MarkerPool = Pool::EasyObjectPool<engine::Ref<engine::RectTransform>>;

  engine::Ref<engine::RectTransform> follow;
  engine::Ref<engine::Canvas> canvas;
  std::unique_ptr<MarkerPool> pool;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> MakeMarker();
  engine::Routine ShowMarker(engine::Vector2 point);
};

}  // namespace Vantor::View
