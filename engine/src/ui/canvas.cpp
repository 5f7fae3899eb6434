// engine::Canvas: settings, the root and sorting lookups, and the placement of root screen-space
// canvases. Placement writes the transform only where a value differs, so a canvas that stays put
// does not mark its subtree as moved every frame (the draw record trusts those marks).

#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "core/exported_classes.h"
#include "ui/ui_system.h"

namespace engine {

namespace {

// The nearest active and enabled canvas strictly above this canvas's object; null when none. (An
// object holds one canvas; the walk allocates nothing, as it runs for every rebuild's pixel grid.)
Canvas* CanvasAbove(const Canvas& canvas) {
  // Disabled canvases are stepped over, not treated as the end of the walk.
  for (const Transform* t = canvas.GetTransform()->GetParent(); t; t = t->GetParent())
    if (Canvas* other = t->GetSceneObject()->GetComponent<Canvas>(); other && other->IsActiveAndEnabled()) return other;
  return nullptr;
}

// Exact comparison without a tolerance, so even a tiny change is written. A NaN component compares
// unequal and is written again each time.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Size is in canvas units and scale turns those into world units, so the covered extent is their
// product. A plain Transform gets scale, rotation and position but no size.
void Place(Transform& t, const Vector2& size, const Vector3& position, const Quaternion& rotation, float scale) {
  if (auto* rect = dynamic_cast<RectTransform*>(&t)) {
    // With both anchors on one point the size delta is the whole size, independent of the parent's
    // rectangle.
    const Vector2 centre{0.5f, 0.5f};
    if (rect->GetAnchorMin() != centre || rect->GetAnchorMax() != centre) {
      rect->SetAnchorMin(centre);
      rect->SetAnchorMax(centre);
    }
    if (rect->GetPivot() != centre) rect->SetPivot(centre);
    const Vector2 delta = rect->GetSizeDelta();
    if (delta.x != size.x || delta.y != size.y) rect->SetSizeDelta(size);
  }
  const Vector3 scales{scale, scale, scale};
  if (!Same(t.GetLocalScale(), scales)) t.SetLocalScale(scales);
  if (!Same(t.GetRotation(), rotation)) t.SetRotation(rotation);
  if (!Same(t.GetPosition(), position)) t.SetPosition(position);
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
  if (mode == renderMode_) return;
  renderMode_ = mode;
  // The field must be stored before this call, because placement reads the new mode.
  SettingsChanged();
  MarkGraphicsDirty();
}

void Canvas::SetWorldCamera(Camera* camera) {
  if (worldCamera_.Get() == camera) return;
  worldCamera_ = Ref<Camera>(camera);
  SettingsChanged();
  MarkGraphicsDirty();
}

// Graphics are not marked here: the facts in GetPixelGridFacts include factor, mode and camera,
// but no distance.
void Canvas::SetPlaneDistance(float distance) {
  planeDistance_ = distance;
  SettingsChanged();
}

// Reports the order in effect, not the one stored here. A nested canvas set to 5 under a root with
// 2 reads back 2 until it overrides sorting.
int Canvas::GetSortingOrder() const { return SortingCanvas()->sortingOrder_; }

void Canvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  SettingsChanged();
}

void Canvas::SetOverrideSorting(bool value) {
  overrideSorting_ = value;
  SettingsChanged();
}

float Canvas::GetScaleFactor() const { return RootCanvas()->scaleFactor_; }

void Canvas::SetScaleFactor(float factor) {
  // A nested canvas ignores the call and stores nothing, as its factor is read from the root.
  if (!IsRootCanvas() || factor == scaleFactor_) return;
  scaleFactor_ = factor;
  SettingsChanged();
  MarkGraphicsDirty();
}

Canvas* Canvas::RootCanvas() const {
  if (!GetSceneObject()) return const_cast<Canvas*>(this);  // destroyed: nothing above it any more
  // The World's systems outlive its objects, so the pointer stays good for the canvas's life.
  if (!system_) system_ = &UiSystem::Of(*this);
  // The cached root is looked up under both versions, so whatever can change the result of
  // FindRootCanvas, such as reparenting or enabling a canvas above, has to move one of them.
  return root_.Get(GetSceneObject()->GetWorld().HierarchyVersion(), system_->CanvasVersion(),
                   [this] { return FindRootCanvas(); });
}

// Climbs to the topmost enabled canvas. With A above B above C and B disabled, C gets A; with A
// disabled too, C is its own root.
Canvas* Canvas::FindRootCanvas() const {
  const Canvas* root = this;
  for (const Canvas* above = CanvasAbove(*this); above; above = CanvasAbove(*above)) root = above;
  return const_cast<Canvas*>(root);
}

// Climbs canvas by canvas and stops at the first that overrides sorting, or at the topmost one.
// Unlike the root lookup, this can end partway up.
Canvas* Canvas::SortingCanvas() const {
  if (overrideSorting_) return const_cast<Canvas*>(this);
  Canvas* above = CanvasAbove(*this);
  return above ? above->SortingCanvas() : const_cast<Canvas*>(this);
}

Camera* Canvas::ScreenCamera() const { return RootCanvas()->OwnScreenCamera(); }

// Reads three facts with one root lookup. In world space the camera is reported as null even
// though OwnScreenCamera would name one.
Canvas::PixelGridFacts Canvas::GetPixelGridFacts() const {
  const Canvas* root = RootCanvas();
  const bool worldSpace = root->renderMode_ == RenderMode::WorldSpace;
  return {root->scaleFactor_, root->renderMode_, worldSpace ? nullptr : root->OwnScreenCamera()};
}

Camera* Canvas::OwnScreenCamera() const {
  switch (renderMode_) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    // May be null; UpdatePlacement then places the canvas as an overlay.
    case RenderMode::ScreenSpaceCamera: return worldCamera_.Get();
    case RenderMode::WorldSpace: return worldCamera_ ? worldCamera_.Get() : Camera::Main();
  }
  return nullptr;
}

void Canvas::UpdatePlacement() {
  // A nested canvas is left alone because it moves with its parents, and a world-space one keeps
  // the transform it was given.
  if (!IsActiveAndEnabled() || renderMode_ == RenderMode::WorldSpace || !IsRootCanvas()) return;
  // A zero, negative or NaN factor counts as 1 here, which keeps the divisions below valid; the
  // stored value is not changed.
  const float factor = scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
  const Camera* camera = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.Get() : nullptr;
  if (camera) {
    const Rect pixels = camera->GetPixelRect();
    // The visible height is measured between two viewport points on the canvas plane, so the same
    // code serves perspective and orthographic cameras.
    const Vector3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, planeDistance_});
    const float height = Vector3::Distance(camera->ViewportToWorldPoint({0.5f, 1.0f, planeDistance_}),
                                           camera->ViewportToWorldPoint({0.5f, 0.0f, planeDistance_}));
    // If 1080 pixels span 10.8 units, a pixel is 0.01 units. With factor 2 the canvas is 540 high
    // at scale 0.02, which again covers 10.8 units. A camera without pixel height uses 1 to avoid
    // dividing by zero.
    const float unitsPerPixel = pixels.height > 0.0f ? height / pixels.height : 1.0f;
    Place(*GetTransform(), pixels.size() / factor, centre, camera->GetTransform()->GetRotation(),
          unitsPerPixel * factor);
    return;
  }
  // Overlay canvases, and camera canvases without a camera, use one world unit per pixel with the
  // screen's lower left corner at the origin. A 1920x1080 screen with factor 2 gives size 960x540,
  // scale 2 and centre (960, 540).
  const AppFacts& facts = GetSceneObject()->GetWorld().Facts();
  const Vector2 screen{static_cast<float>(std::max(facts.screenWidth, 0)),
                       static_cast<float>(std::max(facts.screenHeight, 0))};
  Place(*GetTransform(), screen / factor, {screen.x * 0.5f, screen.y * 0.5f, 0.0f}, Quaternion::identity, factor);
}

void Canvas::ForceUpdateCanvases() {
  if (World* world = World::CurrentOrNull()) world->System<UiSystem>().PlaceCanvases();
}

void Canvas::MarkGraphicsDirty() {
  if (!GetSceneObject()) return;
  for (Graphic* graphic : GetSceneObject()->GetComponentsInChildren<Graphic>(true)) graphic->SetVerticesDirty();
}

// Common tail of the setters. A disabled canvas is reported to the system but not placed; OnEnable
// requests the placement later. Without a scene object the new value is merely stored.
void Canvas::SettingsChanged() {
  if (!GetSceneObject()) return;
  UiSystem& system = UiSystem::Of(*this);
  system.CanvasesChanged();
  if (IsActiveAndEnabled()) system.PlaceCanvas(*this);
}

void Canvas::Awake() {
  if (!dynamic_cast<RectTransform*>(GetTransform()))
    Log::Warning("Canvas on '" + GetName() +
                 "' has a plain Transform: only its placement is driven (make UI objects with a RectTransform)");
}

void Canvas::OnEnable() {
  UiSystem& system = UiSystem::Of(*this);
  system.AddCanvas(*this);
  system.PlaceCanvas(*this);
}

void Canvas::OnDisable() { UiSystem::Of(*this).RemoveCanvas(*this); }

// A new parent can turn a root into a nested canvas or back, which changes who supplies its
// factor, camera and placement.
void Canvas::OnTransformParentChanged() { SettingsChanged(); }

void RegisterCanvas() {
  ClassBuilder<Canvas>("Canvas")
      .Base<Component>()
      .Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode)
      .Property("worldCamera", &Canvas::GetWorldCamera, &Canvas::SetWorldCamera)
      .Property("planeDistance", &Canvas::GetPlaneDistance, &Canvas::SetPlaneDistance)
      .Property("sortingOrder", &Canvas::GetSortingOrder, &Canvas::SetSortingOrder)
      .Property("overrideSorting", &Canvas::GetOverrideSorting, &Canvas::SetOverrideSorting)
      .Property("scaleFactor", &Canvas::GetScaleFactor, &Canvas::SetScaleFactor)
      .Property("referencePixelsPerUnit", &Canvas::GetReferencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit)
      .Property("isRootCanvas", &Canvas::IsRootCanvas)
      .Property("rootCanvas", &Canvas::RootCanvas)
      .Static("ForceUpdateCanvases", &Canvas::ForceUpdateCanvases)
      .Enum<Canvas::RenderMode>("RenderMode", {{"ScreenSpaceOverlay", Canvas::RenderMode::ScreenSpaceOverlay},
                                               {"ScreenSpaceCamera", Canvas::RenderMode::ScreenSpaceCamera},
                                               {"WorldSpace", Canvas::RenderMode::WorldSpace}});
}

}  // namespace engine
