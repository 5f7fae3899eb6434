// The batch's shared facing rotation: the same matrix as TRS, bit for bit, as the facing changes.

#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "view/render/facing_rotation.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

bool SameBits(const engine::Matrix4x4& a, const engine::Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

TEST(FacingRotationTest, GivesTheBitsOfTrsAsTheFacingChanges) {
  struct Case {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  } cases[] = {
      {{1, 2, 3}, Quaternion::Euler(45, 30, 0), {1, 1, 1}},
      {{-4, 0.5f, 7}, Quaternion::Euler(45, 30, 0), {1.2f, 1.2f, 1.2f}},  // same facing, other quad
      {{0, 0, 0}, Quaternion::Euler(10, 200, 5), {2, 0.5f, 3}},           // the camera turned
      {{1, 1, 1}, Quaternion{0, 0, 0, 2}, {-1, 1, -2}},                   // unnormalised, mirrored
      {{1, 1, 1}, Quaternion{-0.0f, 0, 0, 2}, {-1, 1, -2}},               // differs from the last in a zero's sign
      {{5, 6, 7}, Quaternion::Euler(45, 30, 0), {1, 1, 1}},               // back to the first facing
  };
  Vantor::View::FacingRotation facing;
  for (const auto& c : cases) {
    const engine::Matrix4x4 expected = engine::Matrix4x4::TRS(c.position, c.rotation, c.scale);
    EXPECT_TRUE(SameBits(facing.TRS(c.position, c.rotation, c.scale), expected))
        << c.position.x << " " << c.rotation.x << " " << c.scale.x;
  }
}

}  // namespace
