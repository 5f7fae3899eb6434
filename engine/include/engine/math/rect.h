#pragma once
// Rect: an axis-aligned 2D rectangle from (x, y) with width and height (screen and UI rectangles).
// A negative width or height is kept as given; min/max accessors then read the corners as stored.
// Equality is exact.

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}

  static const Rect zero;
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  // Setting one edge keeps the opposite edge where it is.
  constexpr void SetXMin(float v) { width += x - v; x = v; }
  constexpr void SetYMin(float v) { height += y - v; y = v; }
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }

  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr void SetPosition(const Vector2& p) { x = p.x; y = p.y; }
  constexpr void SetSize(const Vector2& s) { width = s.x; height = s.y; }
  // Moves the rectangle so its centre is c, keeping its size.
  constexpr void SetCenter(const Vector2& c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }

  // Min edges inclusive, max edges exclusive. With allowInverse, a negative width or height is
  // read as the same rectangle with its corners swapped; without it such a rectangle contains nothing.
  bool Contains(const Vector2& point, bool allowInverse = false) const;
  // Uses the point's x and y.
  bool Contains(const Vector3& point, bool allowInverse = false) const {
    return Contains(Vector2{point.x, point.y}, allowInverse);
  }
  // True when the interiors overlap (touching edges do not count).
  bool Overlaps(const Rect& other, bool allowInverse = false) const;

  constexpr bool operator==(const Rect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

inline constexpr Rect Rect::zero{0, 0, 0, 0};

}  // namespace engine
