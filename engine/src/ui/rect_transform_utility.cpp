// engine::RectTransformUtility: screen points meeting UI rectangles, and pixel adjustment.

#include "engine/ui/rect_transform_utility.h"

#include <cmath>
#include <tuple>

#include "engine/core/type_builder.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "core/exported_classes.h"

namespace engine {

namespace {

// The x-y plane of an element in world space: its normal and a point of it.
struct ElementPlane {
  // Forward is perpendicular to the element's local x-y plane, so rotation and position are enough
  // and scale plays no part.
  explicit ElementPlane(const Transform& element)
      : normal(element.GetRotation() * Vector3::forward), point(element.GetPosition()) {}
  Vector3 normal;
  Vector3 point;
};

// Where the ray's line meets the plane; with aheadOnly, only ahead of its origin.
std::optional<Vector3> MeetPlane(const ElementPlane& plane, const Ray& ray, bool aheadOnly) {
  const float along = Vector3::Dot(ray.direction, plane.normal);
  // A ray almost parallel to the plane has no usable meeting point, and the division below would
  // blow up.
  if (std::fabs(along) < 1e-6f) return std::nullopt;
  // The gap to the plane along its normal, divided by how much of that gap one unit of the ray
  // covers. From z 0 straight ahead to a plane at z 5 this is 5 / 1 = 5.
  const float distance = Vector3::Dot(plane.point - ray.origin, plane.normal) / along;
  if (aheadOnly && distance < 0.0f) return std::nullopt;
  return ray.GetPoint(distance);
}

std::optional<Vector3> MeetPlane(const Transform& element, const Ray& ray, bool aheadOnly) {
  return MeetPlane(ElementPlane(element), ray, aheadOnly);
}

std::optional<Vector2> LocalPoint(const Transform& element, const Vector2& screenPoint, const Camera* camera) {
  // Only a camera ray is limited to what lies ahead. Without a camera the ray starts at z 0, and
  // an element at a negative z must still be found behind that start.
  const std::optional<Vector3> world =
      MeetPlane(element, RectTransformUtility::ScreenPointToRay(camera, screenPoint), camera != nullptr);
  if (!world) return std::nullopt;
  const Vector3 local = element.InverseTransformPoint(*world);
  // The point lies on the element's own plane, so local z is zero apart from rounding and can be
  // dropped.
  return Vector2{local.x, local.y};
}

// Below this many pixels a point counts as on the grid already: it comes back exactly as it went in.
constexpr float kOnGrid = 1e-3f;

// The pixel grid of one element: what every point of it shares (canvas checks, camera, matrices) is
// found once, its matrix only once a point is adjusted (a kept answer needs none), and the element's
// plane and inverse matrix only once a point is off the grid.
class PixelGrid {
 public:
  PixelGrid(const Transform& element, const Canvas* canvas) : element_(element) {
    if (!canvas) return;
    // The root decides scale, mode and camera: found once.
    const Canvas::PixelGridFacts facts = canvas->GetPixelGridFacts();
    scaleFactor_ = facts.scaleFactor;
    renderMode_ = facts.renderMode;
    // World-space canvases and a scale of zero leave points unadjusted. Without a canvas the
    // constructor has already returned with this still false.
    adjusts_ = scaleFactor_ != 0.0f && renderMode_ != Canvas::RenderMode::WorldSpace;
    if (!adjusts_) return;
    camera_ = facts.screenCamera;
  }

  bool Adjusts() const { return adjusts_; }
  const Camera* GetCamera() const { return camera_; }
  float ScaleFactor() const { return scaleFactor_; }
  Canvas::RenderMode RenderMode() const { return renderMode_; }

  // The point goes from local space to the screen, is rounded there to whole pixels, and is cast
  // back onto the element's plane and into local space. The matrices and plane found on the way
  // are kept for the next point.
  Vector2 Adjust(const Vector2& point) const {
    if (!adjusts_) return point;
    if (!haveLocalToWorld_) {
      localToWorld_ = element_.GetLocalToWorldMatrix();
      haveLocalToWorld_ = true;
    }
    const Vector2 screen =
        RectTransformUtility::WorldToScreenPoint(camera_, localToWorld_.MultiplyPoint3x4({point.x, point.y, 0.0f}));
    // std::round takes halves away from zero, so 10.5 becomes 11 and -10.5 becomes -11.
    const Vector2 rounded{std::round(screen.x), std::round(screen.y)};
    // Returning the input skips the trip back through the matrices, which could add rounding
    // error. A screen position of (12.0004, 7) is kept, while (12.3, 7) goes on as (12, 7). Both
    // axes must be on the grid.
    if (std::fabs(rounded.x - screen.x) < kOnGrid && std::fabs(rounded.y - screen.y) < kOnGrid) return point;
    if (!offGrid_) {
      plane_.emplace(element_);
      const RectTransform* rect = RectTransform::As(&element_);
      // A RectTransform keeps its inverse matrix between calls, so repeated rebuilds can share it;
      // a plain Transform has it computed here.
      worldToLocal_ = rect ? rect->GetCachedWorldToLocalMatrix() : localToWorld_.inverse();
      offGrid_ = true;
    }
    const std::optional<Vector3> world =
        MeetPlane(*plane_, RectTransformUtility::ScreenPointToRay(camera_, rounded), camera_ != nullptr);
    // The ray can miss the plane, for instance when the element is seen edge-on, and the point
    // then stays as it was.
    if (!world) return point;
    const Vector3 local = worldToLocal_.MultiplyPoint3x4(*world);
    return {local.x, local.y};
  }

 private:
  // Held by reference, and the matrices below are never refreshed. A grid must not outlive its
  // element or be used on after the element has moved.
  const Transform& element_;
  float scaleFactor_ = 0.0f;
  Canvas::RenderMode renderMode_ = Canvas::RenderMode::ScreenSpaceOverlay;
  bool adjusts_ = false;
  const Camera* camera_ = nullptr;
  // Mutable because Adjust is const but fills these in on first need.
  mutable Matrix4x4 localToWorld_;
  mutable bool haveLocalToWorld_ = false;
  mutable std::optional<ElementPlane> plane_;
  mutable Matrix4x4 worldToLocal_;
  mutable bool offGrid_ = false;
};

}  // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, const Vector2& screenPoint) {
  if (camera) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  // Without a camera, screen pixels are taken directly as world x and y. WorldToScreenPoint makes
  // the same assumption in the other direction, and PixelGrid relies on the two agreeing.
  return {{screenPoint.x, screenPoint.y, 0.0f}, Vector3::forward};
}

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                                 const Vector2& screenPoint,
                                                                                 const Camera* camera) {
  return MeetPlane(rect, ScreenPointToRay(camera, screenPoint), camera != nullptr);
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                                 const Vector2& screenPoint,
                                                                                 const Camera* camera) {
  return LocalPoint(rect, screenPoint, camera);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
  const std::optional<Vector2> local = LocalPoint(rect, screenPoint, camera);
  // A ray that misses the plane counts as outside. The test is made in local space, so it also
  // holds for rotated and scaled elements.
  return local && rect.GetRect().Contains(*local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (!camera) return {worldPoint.x, worldPoint.y};
  const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
  return {screen.x, screen.y};
}

Vector2 RectTransformUtility::PixelAdjustPoint(const Vector2& point, const Transform& element, const Canvas* canvas) {
  // The grid lives for this one point, so nothing is shared between calls; PixelAdjustRect uses
  // one grid for both corners.
  return PixelGrid(element, canvas).Adjust(point);
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform& rect, const Canvas* canvas) {
  const Rect r = rect.GetRect();
  const PixelGrid grid(rect, canvas);
  // Every graphic's rebuild asks this; without a camera the answer depends only on what the key holds
  // (GetRect() above brought the rectangle's versions up to date).
  const bool keep = grid.Adjusts() && !grid.GetCamera() && rect.GetSceneObject();
  RectTransform::PixelRectKey key;
  if (keep) {
    // The canvas can be used without a null check, since a grid adjusts only when it was given
    // one. The world version is part of the key because moving the element shifts its corners
    // against the pixels even when its rectangle stays the same.
    key = {rect.rectLayoutVersion_, rect.rectHierarchyVersion_, rect.WorldVersion(), canvas->GetInstanceID(),
           grid.ScaleFactor(), static_cast<int>(grid.RenderMode())};
    if (key == rect.pixelRectKey_) return rect.pixelRect_;
  }
  // Only two opposite corners are rounded, so the size may change too. With local units equal to
  // pixels and the pivot at the origin, a span from 0.3 to 10.6 becomes 0 to 11.
  const Vector2 min = grid.Adjust(r.min());
  const Vector2 max = grid.Adjust(r.max());
  const Rect adjusted = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
  if (keep) {
    // Key and rectangle are stored together, since a matching key is taken as proof that the kept
    // rectangle still holds.
    rect.pixelRectKey_ = key;
    rect.pixelRect_ = adjusted;
  }
  return adjusted;
}

void RegisterRectTransformUtility() {
  using U = RectTransformUtility;
  using OptionalCamera = std::optional<Camera*>;
  ClassBuilder<U>("RectTransformUtility")
      .Static("ScreenPointToLocalPointInRectangle",
              [](const RectTransform& rect, const Vector2& screen, OptionalCamera camera) {
                // An omitted camera becomes null, which selects the path without a camera.
                const std::optional<Vector2> local = U::ScreenPointToLocalPointInRectangle(rect, screen, camera.value_or(nullptr));
                // Scripts get a success flag and a point. On a miss the point is zero, so the flag
                // must be checked to tell that from a real hit at the origin.
                return std::tuple<bool, Vector2>{local.has_value(), local.value_or(Vector2::zero)};
              })
      .Static("ScreenPointToWorldPointInRectangle",
              [](const RectTransform& rect, const Vector2& screen, OptionalCamera camera) {
                const std::optional<Vector3> world = U::ScreenPointToWorldPointInRectangle(rect, screen, camera.value_or(nullptr));
                return std::tuple<bool, Vector3>{world.has_value(), world.value_or(Vector3::zero)};
              })
      .Static("RectangleContainsScreenPoint",
              [](const RectTransform& rect, const Vector2& screen, OptionalCamera camera) {
                return U::RectangleContainsScreenPoint(rect, screen, camera.value_or(nullptr));
              })
      .Static("WorldToScreenPoint",
              [](Camera* camera, const Vector3& world) { return U::WorldToScreenPoint(camera, world); })
      .Static("ScreenPointToRay", [](Camera* camera, const Vector2& screen) { return U::ScreenPointToRay(camera, screen); })
      .Static("PixelAdjustPoint", [](const Vector2& point, const Transform& element, Canvas* canvas) {
        return U::PixelAdjustPoint(point, element, canvas);
      })
      .Static("PixelAdjustRect", [](const RectTransform& rect, Canvas* canvas) { return U::PixelAdjustRect(rect, canvas); });
}

}  // namespace engine
