// Text forms of the math values.

#include "engine/math/format.h"

#include <cstdio>
#include <initializer_list>
#include <ostream>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/plane.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {
namespace {

// Turns math values into text for logs, scripts and streams. Floating-point components pass
// through Number, whose nine significant digits are enough to tell any two finite floats apart.
// Tuple joins the numbers in parentheses, the ToString overloads compose these pieces, and the
// stream operators forward to ToString so that both routes give the same text.
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

std::string Tuple(std::initializer_list<double> values) {
  std::string text = "(";
  for (const double value : values) {
    // More than one character means a number already follows the opening parenthesis, so the first
    // value gets no separator. An empty list would give "()".
    if (text.size() > 1) text += ", ";
    text += Number(value);
  }
  return text + ")";
}

}  // namespace

std::string ToString(const Vector2& v) { return Tuple({v.x, v.y}); }
std::string ToString(const Vector3& v) { return Tuple({v.x, v.y, v.z}); }
std::string ToString(const Vector4& v) { return Tuple({v.x, v.y, v.z, v.w}); }
std::string ToString(const Quaternion& q) { return Tuple({q.x, q.y, q.z, q.w}); }
std::string ToString(const Color& c) { return "RGBA" + Tuple({c.r, c.g, c.b, c.a}); }
std::string ToString(const Color32& c) {
  // The casts are required: inside braces, converting a non-constant byte to double counts as
  // narrowing and does not compile. Channels print as 0 to 255 here, but as fractions for Color,
  // under the same RGBA prefix.
  return "RGBA" + Tuple({double(c.r), double(c.g), double(c.b), double(c.a)});
}

std::string ToString(const Matrix4x4& m) {
  std::string text;
  for (int row = 0; row < 4; ++row) {
    // The break goes before each row except the first, so the text has no trailing newline.
    if (row > 0) text += "\n";
    // Going through GetRow prints the matrix as it is written on paper, although storage runs down
    // the columns.
    text += ToString(m.GetRow(row));
  }
  return text;
}

std::string ToString(const Rect& r) {
  return "(x:" + Number(r.x) + ", y:" + Number(r.y) + ", width:" + Number(r.width) + ", height:" + Number(r.height) +
         ")";
}

std::string ToString(const Ray& r) { return "Origin: " + ToString(r.origin) + ", Dir: " + ToString(r.direction); }

std::string ToString(const Plane& p) {
  return "(normal:" + ToString(p.normal) + ", distance:" + Number(p.distance) + ")";
}

std::string ToString(const Bounds& b) {
  return "Center: " + ToString(b.center) + ", Extents: " + ToString(b.extents);
}

// The whole text is inserted as one string, so a width set on the stream pads the complete value,
// and the stream's precision has no effect on the digits.
std::ostream& operator<<(std::ostream& out, const Vector2& v) { return out << ToString(v); }
std::ostream& operator<<(std::ostream& out, const Vector3& v) { return out << ToString(v); }
std::ostream& operator<<(std::ostream& out, const Vector4& v) { return out << ToString(v); }
std::ostream& operator<<(std::ostream& out, const Quaternion& q) { return out << ToString(q); }
std::ostream& operator<<(std::ostream& out, const Matrix4x4& m) { return out << ToString(m); }
std::ostream& operator<<(std::ostream& out, const Color& c) { return out << ToString(c); }
std::ostream& operator<<(std::ostream& out, const Color32& c) { return out << ToString(c); }
std::ostream& operator<<(std::ostream& out, const Rect& r) { return out << ToString(r); }
std::ostream& operator<<(std::ostream& out, const Ray& r) { return out << ToString(r); }
std::ostream& operator<<(std::ostream& out, const Plane& p) { return out << ToString(p); }
std::ostream& operator<<(std::ostream& out, const Bounds& b) { return out << ToString(b); }

}  // namespace engine
