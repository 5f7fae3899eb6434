// Short text forms of UI values.

#include "ui/ui_format.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace engine::ui_format {

namespace {

// Turns numbers, vectors, colours and rectangles into short text. Each Text overload passes its
// fields to Tuple, which formats them one by one with Number, so the rounding rules live in one
// place.
std::string Tuple(std::initializer_list<float> values) {
  std::string out = "(";
  bool first = true;
  for (float v : values) {
    if (!first) out += ", ";
    out += Number(v);
    first = false;
  }
  return out + ")";
}

}  // namespace

std::string Number(float value) {
  // -0 and values that only differ from 0 by rounding noise read as 0.
  if (std::fabs(value) < 5e-7f) value = 0.0f;
  // The longest finite result, such as "-3.40282e+38", has 12 characters, so 32 are enough.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(value));
  return buffer;
}

std::string Text(const Vector2& v) { return Tuple({v.x, v.y}); }
std::string Text(const Vector3& v) { return Tuple({v.x, v.y, v.z}); }
std::string Text(const Color& c) { return Tuple({c.r, c.g, c.b, c.a}); }
std::string Text(const Color32& c) {
  return Tuple({static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)});
}
std::string Text(const Rect& r) { return Tuple({r.x, r.y, r.width, r.height}); }

std::string PathOf(const Transform* t) {
  std::string path = t->GetSceneObject()->GetName();
  // Climbs from parent to parent, putting each name in front.
  for (const Transform* p = t->GetParent(); p; p = p->GetParent()) path = p->GetSceneObject()->GetName() + "/" + path;
  return path;
}

}  // namespace engine::ui_format
