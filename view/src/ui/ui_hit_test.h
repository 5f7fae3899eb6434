#pragma once
// The pointer hit test of the gesture components (SlideTrigger, ScaleScroll): a UI ray cast at a
// screen point through the current event system; a point is "on" an object when the topmost hit is
// that object or lies below it.

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_data.h"

namespace Vantor::View {

// Fills `hits` (cleared first; empty without a current event system), topmost first.
void CastUIAt(engine::PointerEventData& event, const engine::Vector2& screen, std::vector<engine::RaycastResult>& hits);
// True when the first hit is `self` or lies below it.
bool FirstHitIsUnder(const std::vector<engine::RaycastResult>& hits, const engine::SceneObject& self);

}  // namespace Vantor::View
