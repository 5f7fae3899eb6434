// Quaternion conversions and interpolation: Euler round trips, composition order, look rotations.

#include <gtest/gtest.h>

#include "engine/math/format.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace engine {
namespace {

// Rotations compared by what they do to two axes: robust to q versus -q.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  EXPECT_LT(Vector3::Distance(a * Vector3::forward, b * Vector3::forward), 1e-4f) << a << " vs " << b;
  // Forward alone would not notice an extra turn about the forward axis. Adding a second,
  // perpendicular axis fixes the whole rotation.
  EXPECT_LT(Vector3::Distance(a * Vector3::up, b * Vector3::up), 1e-4f) << a << " vs " << b;
}

// Fixes the sign convention: positive yaw turns forward to the right, positive pitch turns forward
// down and positive roll turns right up. The axis of length 5 must act like a unit axis.
TEST(QuaternionRotate, KnownTurnsOfTheAxes) {
  struct Case {
    Quaternion rotation;
    Vector3 input, expected;
  };
  const Case cases[] = {
      {Quaternion::identity, {1, 2, 3}, {1, 2, 3}},
      {Quaternion::Euler(0, 90, 0), Vector3::forward, Vector3::right},
      {Quaternion::Euler(90, 0, 0), Vector3::forward, Vector3::down},
      {Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up},
      {Quaternion::AngleAxis(180, Vector3::up), {1, 2, 3}, {-1, 2, -3}},
      {Quaternion::AngleAxis(90, Vector3(0, 5, 0)), Vector3::right, Vector3::back},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.rotation) + " * " + ToString(c.input));
    const Vector3 rotated = c.rotation * c.input;
    EXPECT_LT(Vector3::Distance(rotated, c.expected), 1e-5f) << rotated;
  }
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
  const float x = 30, y = -70, z = 125;
  // The rightmost factor acts on a vector first, so this product applies z, then x, then y.
  const Quaternion composed =
      Quaternion::AngleAxis(y, Vector3::up) * Quaternion::AngleAxis(x, Vector3::right) *
      Quaternion::AngleAxis(z, Vector3::forward);
  ExpectSameRotation(Quaternion::Euler(x, y, z), composed);
}

// Angles come back in [0, 360), so -10 returns as 350 and 400 as 40. At x = 90, y and z turn about
// the same axis and only their difference counts, so y = 50 with z = 20 returns as y = 30 with z =
// 0.
TEST(QuaternionEuler, AnglesRoundTripIntoZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 400, 0}, {45, 40, 0}},
      {{80, 170, 300}, {80, 170, 300}},
      {{300, 0, 15}, {300, 0, 15}},
      // Gimbal lock: z folds into y.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 50, 20}, {90, 30, 0}},
      {{270, 10, 0}, {270, 10, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.in));
    const Quaternion q = Quaternion::Euler(c.in);
    const Vector3 angles = q.eulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(angles[axis], 0.0f);
      EXPECT_LT(angles[axis], 360.0f);
      // Compares around the circle, so 359.99 counts as close to 0.
      EXPECT_NEAR(Mathf::DeltaAngle(angles[axis], c.out[axis]), 0.0f, 0.05f) << angles;
    }
    // Whatever triple comes back, building a rotation from it must give the one we started with.
    ExpectSameRotation(Quaternion::Euler(angles), q);
  }
}

TEST(QuaternionEuler, ObtuseXFoldsBackToAnEquivalentTriple) {
  // x = 100 is the same rotation as x = 80 with y and z turned by 180.
  const Quaternion q = Quaternion::Euler(100, 0, 0);
  // The extracted x stays within 90 degrees of level, so 100 cannot come back as it went in.
  const Vector3 angles = q.eulerAngles();
  EXPECT_NEAR(angles.x, 80.0f, 1e-3f);
  EXPECT_NEAR(angles.y, 180.0f, 1e-3f);
  EXPECT_NEAR(angles.z, 180.0f, 1e-3f);
  ExpectSameRotation(Quaternion::Euler(angles), q);
}

TEST(QuaternionAngleAxis, ZeroAxisGivesIdentity) {
  // A zero axis has no direction to turn about, so the angle is ignored.
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionLookRotation, ForwardMapsOntoTheDirectionAndUpStaysUpright) {
  // Lengths vary on purpose and none of these is vertical, since a vertical direction leaves the
  // level right axis undefined.
  const Vector3 directions[] = {{1, 0, 0}, {0, 0, -1}, {3, 4, 5}, {-1, -2, 0.5f}, {0, 0, 1}};
  for (const Vector3& d : directions) {
    SCOPED_TRACE(ToString(d));
    const Quaternion q = Quaternion::LookRotation(d);
    EXPECT_LT(Vector3::Distance(q * Vector3::forward, d.normalized()), 1e-5f);
    // The rotated right axis stays horizontal and the rotated up axis points upwards.
    EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f);
    // A level right axis alone would also allow an upside-down result.
    EXPECT_GT((q * Vector3::up).y, 0.0f);
  }
}

TEST(QuaternionLookRotation, AgreesWithEulerYawAndPitch) {
  ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0));
  ExpectSameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0));
  // Looking 45 degrees down is a positive pitch.
  ExpectSameRotation(Quaternion::LookRotation(Vector3(0, -1, 1)), Quaternion::Euler(45, 0, 0));
}

TEST(QuaternionLookRotation, DegenerateInputs) {
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
  // Looking straight up with the default up: still turns forward onto up.
  const Quaternion up = Quaternion::LookRotation(Vector3::up);
  // Forward and the default up are parallel here, so their cross product is zero and gives no
  // right axis. Only the forward direction is checked, because the roll is arbitrary.
  EXPECT_LT(Vector3::Distance(up * Vector3::forward, Vector3::up), 1e-5f);
  // A custom up is honoured.
  const Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
  // Forward already points the right way, so the custom up shows purely as roll.
  EXPECT_LT(Vector3::Distance(rolled * Vector3::up, Vector3::right), 1e-5f);
}

// Opposite directions are the hard case: their cross product is zero, yet a half turn is needed,
// and any perpendicular axis will do. The last pair differs only in length and needs no turn.
TEST(QuaternionFromTo, TurnsFromOntoToIncludingOpposites) {
  const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {-3, 0, 1}}, {{0, 0, 1}, {0, 0, -1}},
                              {{1, 0, 0}, {-1, 0, 0}}, {{0, 2, 0}, {0, 5, 0}}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(ToString(p[0]) + " to " + ToString(p[1]));
    const Quaternion q = Quaternion::FromToRotation(p[0], p[1]);
    // Both sides are normalised because a rotation keeps length and the pairs differ in theirs.
    EXPECT_LT(Vector3::Distance(q * p[0].normalized(), p[1].normalized()), 1e-5f);
  }
}

TEST(QuaternionInterpolation, SlerpEndsMidpointAndShortestArc) {
  const Quaternion a = Quaternion::Euler(0, 10, 0);
  const Quaternion b = Quaternion::Euler(0, 110, 0);
  ExpectSameRotation(Quaternion::Slerp(a, b, 0), a);
  ExpectSameRotation(Quaternion::Slerp(a, b, 1), b);
  // Halfway along the 100 degree arc from 10 to 110 is 60.
  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0));
  ExpectSameRotation(Quaternion::Slerp(a, b, 7), b);  // clamped
  // Goes past the end: 10 + 1.5 * 100 = 160.
  ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 160, 0));
  ExpectSameRotation(Quaternion::Lerp(a, b, 1), b);
  // -b is the same rotation: the path must still be the short 100 degree one.
  const Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
  ExpectSameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0, 60, 0));
  // Lerp must pick the short way too. Halfway between the two ends is 50 degrees from either.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, minusB, 0.5f)), 50.0f, 0.5f);
  // Nearly equal rotations take the linear path without dividing by a tiny sine.
  const Quaternion c = Quaternion::Euler(0, 10.001f, 0);
  // The ends are only 0.001 degrees apart, so the midpoint matches the start within the tolerance.
  ExpectSameRotation(Quaternion::Slerp(a, c, 0.5f), a);
}

TEST(QuaternionInverse, UndoesTheRotationAndAngleMeasuresIt) {
  const Quaternion q = Quaternion::Euler(20, -35, 170);
  ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity);
  const Vector3 v{1, -2, 3};
  // Undoing a rotation has to bring a vector back as well, not just cancel out as a product.
  EXPECT_LT(Vector3::Distance(Quaternion::Inverse(q) * (q * v), v), 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0, 70)), 70.0f, 1e-2f);
  // Exactly 0 is required, so a dot product that rounds slightly off 1 must not turn into a tiny
  // angle or NaN.
  EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
}

TEST(QuaternionEquality, SameRotationComparesEqualAndNormaliseHandlesZero) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  // Negating all four components describes the same rotation, so equality must accept it.
  EXPECT_TRUE(q == (Quaternion{-q.x, -q.y, -q.z, -q.w}));
  EXPECT_FALSE(q == Quaternion::Euler(10, 21, 30));
  // A zero quaternion has no length to divide by and becomes the identity.
  EXPECT_EQ(Quaternion::Normalize(Quaternion{0, 0, 0, 0}), Quaternion::identity);
  const Quaternion scaled{q.x * 4, q.y * 4, q.z * 4, q.w * 4};
  // The dot product with itself is the squared length, so 1 means unit length after the scaling by
  // 4.
  EXPECT_NEAR(Quaternion::Dot(scaled.normalized(), scaled.normalized()), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
