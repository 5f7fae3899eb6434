// Rect: containment and overlap, with the optional reading of inverted rectangles.

#include <utility>

#include "engine/math/rect.h"

namespace engine {
namespace {

// The same rectangle with a non-negative width and height.
Rect Ordered(const Rect& r) {
  Rect out = r;
  if (out.width < 0.0f) {
    out.x += out.width;
    out.width = -out.width;
  }
  if (out.height < 0.0f) {
    out.y += out.height;
    out.height = -out.height;
  }
  return out;
}

}  // namespace

bool Rect::Contains(const Vector2& point, bool allowInverse) const {
  const Rect r = allowInverse ? Ordered(*this) : *this;
  return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  const Rect a = allowInverse ? Ordered(*this) : *this;
  const Rect b = allowInverse ? Ordered(other) : other;
  return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

}  // namespace engine
