/*
 * Splits the gesture hit test into two steps: CastUIAt fills a list owned by the caller, and
 * FirstHitIsUnder judges its front entry alone, so anything covering the object blocks it.
 */
#include "ui_hit_test.h"

#include "engine/core/transform.h"
#include "engine/ui/event_system.h"

namespace Vantor::View {

void CastUIAt(engine::PointerEventData& event, const engine::Vector2& screen, std::vector<engine::RaycastResult>& hits) {
  hits.clear();
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return;
  event.position = screen;
  events->RaycastAll(event, hits);
}

bool FirstHitIsUnder(const std::vector<engine::RaycastResult>& hits, const engine::SceneObject& self) {
  if (hits.empty()) return false;
  // The stored reference can resolve to null, which counts as a miss.
  const engine::SceneObject* hit = hits.front().gameObject.Get();
  return hit && hit->GetTransform()->IsChildOf(self.GetTransform());
}

}  // namespace Vantor::View
