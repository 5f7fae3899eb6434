#pragma once
// engine::RectTransformUtility: conversions between screen points and UI rectangles.
//
// A screen point reaches a rectangle through a camera: the camera's ray through the point (null
// camera: the screen itself, a line straight along +z through (x, y), as for an overlay canvas) meets
// the rectangle's plane (its Transform's x-y plane). Through a camera the plane must lie ahead of the
// camera; a ray parallel to the plane, or a plane behind the camera, gives no point. Screen points are
// pixels, origin at the bottom left.
//
// Pixel adjustment rounds a point of an element to the nearest screen pixel of its canvas (halves
// away from zero) and maps it back into the element; on a world-space canvas, without a canvas or
// with a scale factor of 0, a point is left as it is.
//
// Thread: main thread only.

#include <optional>

#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

class RectTransformUtility {
 public:
  RectTransformUtility() = delete;

  // The ray from the screen point (see above).
  static Ray ScreenPointToRay(const Camera* camera, const Vector2& screenPoint);
  // The point where that ray meets the rectangle's plane, in world space / in the rectangle's local
  // x and y; nullopt when it does not meet it.
  static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                                   const Camera* camera);
  static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                                   const Camera* camera);
  // True when that local point lies in the rectangle (min edges inclusive, max edges exclusive).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint, const Camera* camera);
  // The screen point of a world point (null camera: its x and y).
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

  // A point of `element` (local x and y) rounded to the pixel grid of `canvas` (see above).
  static Vector2 PixelAdjustPoint(const Vector2& point, const Transform& element, const Canvas* canvas);
  // The element's rectangle with its corners adjusted.
  static Rect PixelAdjustRect(const RectTransform& rect, const Canvas* canvas);
};

}  // namespace engine
