// Rect: containment and overlap, with the optional reading of inverted rectangles.

#include <utility>

#include "core/exported_classes.h"
#include "engine/core/type_builder.h"
#include "engine/math/format.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"

namespace engine {
namespace {

// The same rectangle with a non-negative width and height.
Rect Ordered(const Rect& r) {
  // Each negative side is turned over on its own, so a rectangle inverted on just one axis keeps
  // the other as it was.
  Rect out = r;
  if (out.width < 0.0f) {
    // The corner moves before the sign flips, because the shift needs the negative width. With x
    // 10 and width -4, x becomes 6 and width 4, so the span is still 6 to 10.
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
  // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
  // border between two neighbours is in only one of them. If xMax is not above xMin, no point
  // passes.
  return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
  const Rect a = allowInverse ? Ordered(*this) : *this;
  const Rect b = allowInverse ? Ordered(other) : other;
  // Strict comparisons mean that touching edges do not count. For x spans 0 to 10 and 10 to 20, 20
  // > 0 holds but 10 < 10 fails.
  return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
}

void RegisterRect() {
  // The lambdas take no allowInverse, so a script cannot ask for the inverted reading by argument.
  // Contains is registered once per point type.
  ClassBuilder<Rect>("Rect", ClassKind::Value)
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height)
      .Property("xMin", [](const Rect& r) { return r.xMin(); }, [](Rect& r, float v) { r.SetXMin(v); })
      .Property("yMin", [](const Rect& r) { return r.yMin(); }, [](Rect& r, float v) { r.SetYMin(v); })
      .Property("xMax", [](const Rect& r) { return r.xMax(); }, [](Rect& r, float v) { r.SetXMax(v); })
      .Property("yMax", [](const Rect& r) { return r.yMax(); }, [](Rect& r, float v) { r.SetYMax(v); })
      .Property("center", [](const Rect& r) { return r.center(); }, [](Rect& r, const Vector2& c) { r.SetCenter(c); })
      .Property("position", [](const Rect& r) { return r.position(); },
                [](Rect& r, const Vector2& p) { r.SetPosition(p); })
      .Property("size", [](const Rect& r) { return r.size(); }, [](Rect& r, const Vector2& s) { r.SetSize(s); })
      .Method("Contains", [](const Rect& r, const Vector2& p) { return r.Contains(p); })
      .Method("Contains", [](const Rect& r, const Vector3& p) { return r.Contains(p); })
      .Method("Overlaps", [](const Rect& r, const Rect& o) { return r.Overlaps(o); })
      .Static("MinMaxRect", [](float a, float b, float c, float d) { return Rect::MinMaxRect(a, b, c, d); })
      .Operator(Operator::Eq, [](const Rect& a, const Rect& c) { return a == c; })
      .Operator(Operator::ToString, [](const Rect& r) { return ToString(r); });
}

}  // namespace engine
