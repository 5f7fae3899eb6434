#pragma once
// engine::UIVertex: one vertex of a UI mesh: position (in the graphic's rectangle space), normal,
// colour (4 bytes), four texture coordinate pairs and a tangent. A value-initialised vertex is all
// zeros (colour included); kSimpleVertex is the usual start for a new one.

#include "engine/math/color32.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Vector3 normal;
  Color32 color{0, 0, 0, 0};
  Vector2 uv0;
  Vector2 uv1;
  Vector2 uv2;
  Vector2 uv3;
  Vector4 tangent;

  friend bool operator==(const UIVertex& a, const UIVertex& b) {
    return a.position == b.position && a.normal == b.normal && a.color == b.color && a.uv0 == b.uv0 &&
           a.uv1 == b.uv1 && a.uv2 == b.uv2 && a.uv3 == b.uv3 && a.tangent == b.tangent;
  }
};

// White, facing the viewer (normal -z), tangent (1, 0, 0, -1), at the origin.
inline const UIVertex kSimpleVertex{
    Vector3{0, 0, 0}, Vector3{0, 0, -1}, Color32{255, 255, 255, 255}, {}, {}, {}, {}, Vector4{1, 0, 0, -1}};

}  // namespace engine
