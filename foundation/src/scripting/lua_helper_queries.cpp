// LuaHelper: screen and angle queries, scenes and bundles.

#include <cmath>
#include <utility>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "foundation/scripting/lua_helper.h"

namespace Vantor::Utils {

// Converts a screen point to the local space of a canvas. The search starts at the root of the
// object's hierarchy and goes down, so the canvas need not be an ancestor of the object. The
// result is empty without a canvas or when its transform is not a RectTransform.
std::optional<engine::Vector2> LuaHelper::GetCanvasPos(engine::Object* object, const engine::Vector2& screenPos) {
  engine::Transform* transform = TransformOf(object);
  if (!transform) return std::nullopt;
  auto* canvas = transform->GetRoot()->GetSceneObject()->GetComponentInChildren<engine::Canvas>();
  if (!canvas) return std::nullopt;
  auto* rect = dynamic_cast<engine::RectTransform*>(canvas->GetTransform());
  if (!rect) return std::nullopt;
  return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPos, canvas->ScreenCamera());
}

// Degrees from the positive x axis to the direction p1 to p2, between -180 and 180. From (0, 0) to
// (0, 1) gives 90, to (0, -1) gives -90; equal points give 0.
float LuaHelper::GetAngle(float p1x, float p1y, float p2x, float p2y) {
  // Single precision throughout, so that straight angles come out exactly (90, 180).
  return std::atan2(p2y - p1y, p2x - p1x) * 57.295776f;
}

bool LuaHelper::LoadScene(std::string_view sceneName, bool isAdditive) {
  return engine::World::Current().LoadScene(sceneName,
                                            isAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
}

bool LuaHelper::UnloadScene(std::string_view sceneName) { return engine::World::Current().UnloadScene(sceneName); }

// The buffer is moved along, not copied.
engine::Bundle* LuaHelper::LoadFromMemory(Bytes bytes) { return engine::Bundle::OpenBytes(std::move(bytes), "<LuaHelper.LoadFromMemory>"); }

}  // namespace Vantor::Utils
