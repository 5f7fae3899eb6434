// Vector equality and normalisation at their thresholds, and the shared vector helpers.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/format.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {
namespace {

// Probes vector equality and normalisation just below, at and above their cut-offs, then the
// shared helpers with values easy to work out by hand. Two tables hold the threshold cases, and
// the tests run every row through the two-, three- and four-component vectors so that the types
// cannot drift apart. Vector equality is itself approximate, so checks that need an exact zero or
// unit length compare single components instead.
struct EqualityCase {
  const char* name;
  float offset;  // along one axis
  bool equal;
};

// Squared distance 1e-10 is the boundary: offsets just inside and just outside it.
constexpr EqualityCase kEqualityCases[] = {
    {"identical", 0.0f, true},
    {"far below threshold", 1e-6f, true},
    {"just inside (sqr 0.98e-10)", 0.99e-5f, true},
    {"just outside (sqr 1.02e-10)", 1.01e-5f, false},
    {"clearly different", 1e-3f, false},
};

TEST(VectorEquality, SquaredDistanceThresholdHoldsForEveryVectorType) {
  for (const auto& c : kEqualityCases) {
    SCOPED_TRACE(c.name);
    // Small components, so that rounding of base + offset stays far below the margins above.
    const Vector3 base{0.5f, -0.25f, 0.125f};
    // The offset goes on a different axis for different types and operators, so a component left
    // out of the comparison would show.
    EXPECT_EQ(base == base + Vector3(c.offset, 0, 0), c.equal);
    EXPECT_EQ(base != base + Vector3(0, 0, c.offset), !c.equal);
    EXPECT_EQ(Vector2(0.25f, 0.5f) == Vector2(0.25f, 0.5f + c.offset), c.equal);
    EXPECT_EQ(Vector4(0, 0, 0, 0) == Vector4(0, 0, 0, c.offset), c.equal);
  }
}

TEST(VectorEquality, SpreadOverAxesCountsTheWholeDistance) {
  // Each axis alone is inside the threshold; together (sqr 3 * 0.49e-10) they are not.
  const float d = 0.7e-5f;
  EXPECT_TRUE(Vector3::zero == Vector3(d, 0, 0));
  // The sum 3 * 0.49e-10 = 1.47e-10 exceeds the limit of 1e-10, although each axis alone does not.
  EXPECT_FALSE(Vector3::zero == Vector3(d, d, d));
}

// A vector length and whether normalising it should give up and return zero.
struct NormaliseCase {
  const char* name;
  float length;
  bool becomesZero;
};

// The cut-off itself counts as too short, so 1e-5 gives zero and 1.1e-5 a unit vector.
constexpr NormaliseCase kNormaliseCases[] = {
    {"zero", 0.0f, true},
    {"below threshold", 0.5e-5f, true},
    {"exactly at threshold", 1e-5f, true},
    {"just above threshold", 1.1e-5f, false},
    {"unit", 1.0f, false},
    {"long", 1e6f, false},
};

TEST(VectorNormalise, LengthAtOrBelowThresholdGivesZero) {
  for (const auto& c : kNormaliseCases) {
    SCOPED_TRACE(c.name);
    const Vector3 v3 = Vector3(c.length, 0, 0).normalized();
    // The negative component checks that the sign survives normalising.
    const Vector2 v2 = Vector2(0, -c.length).normalized();
    const Vector4 v4 = Vector4(0, 0, 0, c.length).normalized();
    if (c.becomesZero) {
      // Compared per component because vector equality would accept a leftover of 0.5e-5 as zero.
      EXPECT_EQ(v3.x, 0.0f);
      EXPECT_EQ(v2.y, 0.0f);
      EXPECT_EQ(v4.w, 0.0f);
    } else {
      EXPECT_FLOAT_EQ(v3.x, 1.0f);
      EXPECT_FLOAT_EQ(v2.y, -1.0f);
      EXPECT_FLOAT_EQ(v4.w, 1.0f);
    }
  }
}

TEST(VectorNormalise, InPlaceMatchesNormalized) {
  Vector3 v{3, 0, 4};
  v.Normalize();
  // The length is 5, so the components become 3/5 and 4/5.
  EXPECT_EQ(v, Vector3(0.6f, 0, 0.8f));
  EXPECT_FLOAT_EQ(v.magnitude(), 1.0f);
}

TEST(VectorHelpers, CrossFollowsTheAxesOfALeftHandedYUpFrame) {
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
  EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
  // Parallel vectors span no area, so their cross product is zero.
  EXPECT_EQ(Vector3::Cross(Vector3(2, 0, 0), Vector3(4, 0, 0)), Vector3::zero);
}

TEST(VectorHelpers, LerpClampsAndLerpUnclampedExtrapolates) {
  const Vector3 a{0, 0, 0}, b{10, -10, 2};
  EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(2.5f, -2.5f, 0.5f));
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
  EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
  // 0 + 2 * 10 = 20 on x: without clamping, the factor runs past the end point.
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20, -20, 4));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, 0.5f), Vector2(2, 4));
}

TEST(VectorHelpers, MoveTowardsStepsAndNeverOvershoots) {
  const Vector3 target{10, 0, 0};
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, 3), Vector3(3, 0, 0));
  // Only 1 unit remains, so a step of 3 stops at the target instead of reaching 12.
  EXPECT_EQ(Vector3::MoveTowards(Vector3(9, 0, 0), target, 3), target);
  // The distance here is 0, so the direction must not be found by dividing by it.
  EXPECT_EQ(Vector3::MoveTowards(target, target, 3), target);
  // A negative step moves away.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, -2), Vector3(-2, 0, 0));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 5}, 1), Vector2(0, 1));
}

TEST(VectorHelpers, AngleIsUnsignedDegreesAndZeroForZeroVectors) {
  struct Case {
    Vector3 from, to;
    float degrees;
  };
  // Length does not matter, as the pair 5 and 0.1 shows. A zero vector has no direction, and its
  // angle is reported as 0 rather than NaN.
  const Case cases[] = {
      {Vector3::right, Vector3::up, 90.0f},
      {Vector3::right, Vector3::left, 180.0f},
      {Vector3(1, 1, 0), Vector3::right, 45.0f},
      {Vector3(5, 0, 0), Vector3(0.1f, 0, 0), 0.0f},
      {Vector3::zero, Vector3::up, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.from) + " to " + ToString(c.to));
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f);
  }
  EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 1}), 135.0f, 1e-3f);
}

TEST(VectorHelpers, DistanceScaleDotAndClampMagnitude) {
  // The difference is (3, 4, 0), which has length 5.
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 0, -1}), Vector3(2, 0, -3));
  // 1*4 + 2*-5 + 3*6 = 12.
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
  EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2), Vector3(0, 2, 0));
  // A vector already shorter than the limit is left as it is, not stretched to it.
  EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(Vector4::Distance({0, 0, 0, 0}, {1, 1, 1, 1}), 2.0f);
}

TEST(VectorConversions, DropAndAddComponents) {
  EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
  // The missing z is filled with 0.
  EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
  EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).xyz(), Vector3(1, 2, 3));
  Vector3 v{1, 2, 3};
  // Writes through the index operator, so it must return a reference to the stored z.
  v[2] = 7;
  EXPECT_EQ(v[0] + v[1] + v[2], 10.0f);
}

// The index checks stay on in the build the tests use (NDEBUG or not): a bad index stops the process
// with the rule it broke instead of reading a neighbouring field.
TEST(VectorIndexDeathTest, AnIndexOutOfRangeStopsTheProcessNamingTheRule) {
  // Each death check then runs in a child that starts the test program afresh instead of only
  // forking, which stays reliable when other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Vector2 v2;
  Vector3 v3;
  // Const, so this index goes through the read-only operator, which has to do its own check.
  const Vector4 v4;
  EXPECT_DEATH(v2[2] = 1, "assertion failed: Vector2 index must be 0 or 1");
  EXPECT_DEATH(static_cast<void>(v3[-1]), "assertion failed: Vector3 index must be 0, 1 or 2");
  EXPECT_DEATH(static_cast<void>(v4[4]), "assertion failed: Vector4 index must be 0..3");
}

TEST(MathfHelpers, ScalarClampLerpMoveTowardsAndAngles) {
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-3, 0, 5), 0);
  // The factor 2 is clamped to 1, giving the end value.
  EXPECT_EQ(Mathf::Lerp(2, 4, 2), 4.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  // Equal ends would divide by zero, and the result is defined as 0.
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 4), 4.0f);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 4), 10.0f);
  // Takes the short way through 360, so 350 to 10 is +20 and the reverse is -20.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

}  // namespace
}  // namespace engine
