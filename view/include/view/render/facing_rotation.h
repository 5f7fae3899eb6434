#pragma once
// FacingRotation: Matrix4x4::TRS for many quads turned the same way. A batch's sprites all face its
// camera, so the rotation (a normalisation and the quaternion's products) is worked out once per
// facing and only scaled and placed per quad. The result is bit for bit what TRS gives: TRS scales
// the same rotation columns by the same factors.
// Thread: one owner at a time (a renderer, on the main thread).

#include <cstring>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Vantor::View {

class FacingRotation {
 public:
  engine::Matrix4x4 TRS(const engine::Vector3& position, const engine::Quaternion& rotation, const engine::Vector3& scale) {
    // Compared bit by bit: == would take -0 for 0 (whose products can differ in sign) and never match NaN.
    if (!known_ || std::memcmp(&rotation, &rotation_, sizeof rotation) != 0) {
      rotation_ = rotation;
      unit_ = engine::Matrix4x4::TRS(engine::Vector3::zero, rotation, engine::Vector3::one);
      known_ = true;
    }
    engine::Matrix4x4 m = unit_;
    for (int row = 0; row < 4; ++row) {  // the w row too: TRS scales 0 there (-0 for a negative scale)
      m.m[row] *= scale.x;
      m.m[4 + row] *= scale.y;
      m.m[8 + row] *= scale.z;
    }
    m.m[12] = position.x;
    m.m[13] = position.y;
    m.m[14] = position.z;
    return m;
  }

 private:
  engine::Quaternion rotation_;
  engine::Matrix4x4 unit_;
  bool known_ = false;
};

}  // namespace Vantor::View
