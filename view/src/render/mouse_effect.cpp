/*
 * Shows a short-lived marker where the first finger touches the screen. Update turns each new
 * touch into a point in the canvas's rectangle and starts a ShowMarker routine for it. The routine
 * takes a marker from the pool, shows it for half a second and puts it back. The pool is given
 * MakeMarker, which copies the follow object, as its source of new markers.
 */
#include "view/render/mouse_effect.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/math/quaternion.h"
#include "engine/ui/rect_transform_utility.h"
#include "exported_classes.h"

namespace Vantor::View {

void MouseEffect::Awake() {
  canvas = engine::Ref<engine::Canvas>(GetSceneObject()->GetComponent<engine::Canvas>());
  // The callback captures this, which holds because the component itself owns the pool.
  pool = std::make_unique<MarkerPool>([this] { return MakeMarker(); }, MarkerPool::OPClearDelegate{});
}

// Returns an empty Ref when there is nothing to copy or the copy fails; ShowMarker checks for that
// and gives up.
engine::Ref<engine::RectTransform> MouseEffect::MakeMarker() {
  engine::RectTransform* source = follow.Get();
  if (!source) return {};
  engine::SceneObject* copy =
      GetSceneObject()->GetWorld().Instantiate(source->GetSceneObject(), source->GetParent(), /*keepWorld=*/true);
  if (!copy) return {};
  engine::Transform* t = copy->GetTransform();
  // The copy was made with its world placement kept, so scale, rotation and position are reset
  // before use.
  t->SetLocalScale(engine::Vector3::one);
  t->SetRotation(engine::Quaternion::identity);
  t->SetLocalPosition(engine::Vector3::zero);
  return engine::Ref<engine::RectTransform>(copy->GetComponent<engine::RectTransform>());
}

void MouseEffect::Update() {
  const engine::RectTransform* area = canvas ? canvas->GetSceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  if (!area) return;
  for (int i = 0; i < engine::Input::TouchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    // Only the frame in which the touch begins counts, otherwise a held finger would start a
    // marker every frame.
    if (touch.fingerId != 0 || touch.phase != engine::TouchPhase::Began) continue;
    const auto point = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, touch.position,
                                                                                         canvas->GetWorldCamera());
    if (point) StartRoutine(ShowMarker(*point));
  }
}

// Each touch runs its own routine with its own marker, so quick taps can show several at once.
engine::Routine MouseEffect::ShowMarker(engine::Vector2 point) {
  engine::Ref<engine::RectTransform> marker = pool->Get();
  if (!marker) co_return;
  marker->GetSceneObject()->SetActive(true);
  marker->SetAnchoredPosition(point);
  co_await engine::WaitForSeconds{0.5f};
  // Checked again because the marker may have been destroyed during the wait; a dead one must not
  // go back into the pool.
  if (!marker) co_return;
  // Hidden before it is returned, to match the activation on the next use.
  marker->GetSceneObject()->SetActive(false);
  pool->PushBack(marker);
}

void RegisterMouseEffect() {
  engine::ClassBuilder<MouseEffect>("MouseEffect")
      .Base<engine::Component>()
      .ContentField("follow", &MouseEffect::follow)
      .ContentField("canvas", &MouseEffect::canvas);
}

}  // namespace Vantor::View
