#pragma once
// Short text forms for the UI dump and the graphics' descriptions: numbers with at most six
// significant digits ("0.5", "1334", "-0.3333"), vectors and colours as "(a, b, c)", rectangles as
// "(x, y, w, h)". Short and stable, so that a dump reads well and compares as text.

#include <string>

#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

namespace engine::ui_format {

std::string Number(float value);
std::string Text(const Vector2& v);
std::string Text(const Vector3& v);
std::string Text(const Color& c);
std::string Text(const Color32& c);
std::string Text(const Rect& r);
// The object's path from its root, "Canvas/Panel/Icon".
std::string PathOf(const Transform* t);

}  // namespace engine::ui_format
