// engine::UIRaycaster: the hits of one canvas, in the draw order of its draw list.

#include "engine/ui/ui_raycaster.h"

#include <optional>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui/event_system_runner.h"
#include "ui/ui_system.h"

namespace engine {

namespace {

// Finds the graphics of one canvas that lie under a screen point. Raycast walks the list from
// DrawOrder, which is kept between calls and collected again by CollectDrawn when the canvas or a
// version counter has changed. Each hit carries its place in that list as its depth. GetRank gives
// the values that place this canvas among others, and enabling or disabling the component adds it
// to or removes it from the world's EventSystemRunner.
Canvas* ActiveCanvasOf(const SceneObject& object) {
  for (Canvas* canvas : object.GetComponents<Canvas>())
    if (canvas->IsActiveAndEnabled()) return canvas;
  return nullptr;
}

// The graphics drawn in `list`'s draw list, in hierarchy order: nested canvases that sort on their
// own keep theirs.
void CollectDrawn(const Transform& t, const Canvas& list, std::vector<Ref<Graphic>>& out) {
  const SceneObject& object = *t.GetSceneObject();
  if (!object.ActiveInHierarchy()) return;
  // The starting canvas may itself override sorting, so it is exempt; without that test its list
  // would be empty. Nested canvases that do not override sorting are collected along with it.
  if (const Canvas* canvas = ActiveCanvasOf(object); canvas && canvas != &list && canvas->GetOverrideSorting()) return;
  for (Graphic* graphic : object.GetComponents<Graphic>())
    if (graphic->IsActiveAndEnabled()) out.emplace_back(graphic);
  for (const Transform* child : t.Children()) CollectDrawn(*child, list, out);
}

// Every active and enabled filter at and above the graphic accepts the point.
bool FiltersAccept(const Graphic& graphic, const Vector2& point, const Camera* camera) {
  // Starts at the graphic's own object and climbs to the root without stopping at a canvas, so a
  // filter on any ancestor can refuse the point.
  for (const Transform* t = graphic.GetTransform(); t; t = t->GetParent())
    for (const Component* component : t->GetSceneObject()->GetComponents())
      if (const auto* filter = dynamic_cast<const RaycastFilter*>(component);
          filter && component->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(point, camera))
        return false;
  return true;
}

}  // namespace

UIRaycaster* RaycastResult::Module() const { return dynamic_cast<UIRaycaster*>(module.Get()); }

Canvas* UIRaycaster::GetCanvas() const { return GetSceneObject() ? ActiveCanvasOf(*GetSceneObject()) : nullptr; }

Camera* UIRaycaster::GetEventCamera() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScreenCamera() : nullptr;
}

UIRaycaster::Rank UIRaycaster::GetRank() const {
  Rank rank;
  const Canvas* canvas = GetCanvas();
  // Without an active canvas the rank keeps its default values.
  if (!canvas) return rank;
  const Canvas* list = canvas->SortingCanvas();
  const Canvas* root = canvas->RootCanvas();
  const Camera* camera = root->ScreenCamera();
  // The order comes from the canvas that owns the draw list, while mode and camera come from the
  // root canvas.
  rank.sortingOrder = list->GetSortingOrder();
  // A screen-space canvas without a camera counts as an overlay, whichever screen-space mode it is
  // set to; a world-space one never does.
  rank.overlay = root->GetRenderMode() != Canvas::RenderMode::WorldSpace && !camera;
  rank.cameraDepth = camera ? camera->depth : 0.0f;
  const auto& canvases = UiSystem::Of(*this).Canvases();
  for (std::size_t i = 0; i < canvases.size(); ++i)
    if (canvases[i].Get() == list) rank.canvasIndex = static_cast<int>(i);
  return rank;
}

const std::vector<Ref<Graphic>>& UIRaycaster::DrawOrder() {
  // Needs an active canvas; Raycast returns early when there is none.
  const Canvas* list = GetCanvas()->SortingCanvas();
  const std::uint64_t hierarchy = GetSceneObject()->GetWorld().HierarchyVersion();
  const UiSystem& ui = UiSystem::Of(*this);
  // The list depends only on the canvas, the hierarchy and the sets of graphics and canvases, so
  // the kept one serves while all four stamps match.
  if (orderCanvas_.Get() == list && orderHierarchyVersion_ == hierarchy &&
      orderGraphicsVersion_ == ui.GraphicsVersion() && orderCanvasVersion_ == ui.CanvasVersion())
    return drawOrder_;
  orderCanvas_ = Ref<Canvas>(const_cast<Canvas*>(list));
  orderHierarchyVersion_ = hierarchy;
  orderGraphicsVersion_ = ui.GraphicsVersion();
  orderCanvasVersion_ = ui.CanvasVersion();
  drawOrder_.clear();
  // Collecting starts at the sorting canvas and not at this one, so depths are comparable between
  // canvases that share a draw list. If a nested canvas owns entries 3 and 4, its hits get depths
  // 3 and 4, not 0 and 1.
  CollectDrawn(*list->GetTransform(), *list, drawOrder_);
  return drawOrder_;
}

void UIRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetCanvas();
  if (!canvas) return;
  const Camera* camera = canvas->ScreenCamera();
  const Vector2 point = eventData.position;
  // A point outside the camera's part of the screen cannot hit anything that camera draws.
  if (camera && !camera->GetPixelRect().Contains(point)) return;
  const int sortingOrder = canvas->GetSortingOrder();
  const std::vector<Ref<Graphic>>& order = DrawOrder();
  for (std::size_t depth = 0; depth < order.size(); ++depth) {
    const Graphic* graphic = order[depth].Get();
    // The list is shared with other canvases and holds references, so each entry is tested for
    // being present, active and a raycast target, and for belonging to this very canvas.
    if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->GetRaycastTarget() || graphic->GetCanvas() != canvas)
      continue;
    const RectTransform* rect = graphic->GetRectTransform();
    if (!rect) continue;
    const std::optional<Vector3> world = RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, point, camera);
    // The world point is taken back into the rect's local space, where the rectangle is
    // axis-aligned even if the object is rotated or scaled.
    if (!world || !rect->GetRect().Contains(Vector2(rect->InverseTransformPoint(*world)))) continue;
    if (!FiltersAccept(*graphic, point, camera)) continue;
    // Hits are appended in draw order, and whatever the caller's list already holds is kept.
    RaycastResult& hit = results.emplace_back();
    hit.gameObject = Ref<SceneObject>(graphic->GetSceneObject());
    hit.module = Ref<Component>(this);
    // Measured along the camera's view direction and not in a straight line: a hit offset by (3,
    // 0, 4) from a camera facing (0, 0, 1) has distance 4, not 5.
    hit.distance = camera ? Vector3::Dot(*world - camera->GetTransform()->GetPosition(), camera->GetTransform()->Forward())
                          : 0.0f;
    hit.depth = static_cast<int>(depth);
    hit.sortingOrder = sortingOrder;
    hit.worldPosition = *world;
    hit.screenPosition = point;
  }
}

void UIRaycaster::OnEnable() { EventSystemRunner::Of(GetSceneObject()->GetWorld()).Add(*this); }
// Must mirror OnEnable, so that the runner does not keep a disabled raycaster.
void UIRaycaster::OnDisable() { EventSystemRunner::Of(GetSceneObject()->GetWorld()).Remove(*this); }

void RegisterUIRaycaster() {
  if (ClassOfOrNull<UIRaycaster>()) return;
  ClassBuilder<UIRaycaster>("UIRaycaster")
      .Base<Component>()
      .Property("canvas", &UIRaycaster::GetCanvas)
      .Property("eventCamera", &UIRaycaster::GetEventCamera);
}

}  // namespace engine
