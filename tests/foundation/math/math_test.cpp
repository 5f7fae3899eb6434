// Integer vectors, ground-plane helpers, natural sort, MathLib and the linear interpolator.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/ray.h"
#include "foundation/math/interpolator_linear.h"
#include "foundation/math/math_lib.h"
#include "foundation/math/t2m_math.h"
#include "foundation/math/vector_int.h"
#include "foundation/math/vector_utils.h"

namespace {

// Checks the math helpers against fixed inputs, mostly through tables that a loop runs row by row.
// Integer and text results are compared exactly, while results that pass through trigonometry or a
// square root get a tolerance. The helpers are called as plain functions, so the tests share no
// state and can run in any order. The interpolator is the exception within its own test: its calls
// build on each other, and moving one changes the values expected after it.
TEST(VectorInt, ConvertRoundsHalfAwayFromZero) {
  struct Case {
    engine::Vector3 in;
    Vector3i out;
  };
  // Halves tell this rounding from half-to-even: 2.5 must give 3 where half-to-even gives 2, and
  // -1.5 must give -2. Values outside the int range stop at its limits, and NaN becomes 0.
  const Case cases[] = {
      {{0.5f, -0.5f, 0.0f}, {1, -1, 0}},
      {{1.49f, -1.5f, -0.2f}, {1, -2, 0}},
      {{2.5f, -2.49f, 0.49f}, {3, -2, 0}},
      {{1e10f, -1e10f, std::numeric_limits<float>::quiet_NaN()}, {INT_MAX, INT_MIN, 0}},  // saturated
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Vector3i::Convert(c.in), c.out) << c.in.x << "," << c.in.y << "," << c.in.z;
    // The overload taking three floats must agree with the one taking a vector.
    EXPECT_EQ(Vector3i::Convert(c.in.x, c.in.y, c.in.z), c.out);
  }
}

TEST(VectorInt, HashCodesAndText) {
  struct Case {
    Vector3i v;
    int hash3;
    int hash2;
    const char* text;
  };
  // The hash is x ^ (y << 2) ^ (z >> 2), and the 2D form drops the z term. For (1, -2, 3), y gives
  // -8 and z gives 0. For (5, 1, 16), y and z both give 4 and cancel, leaving 5, so different
  // vectors can share a hash.
  const Case cases[] = {
      {{1, -2, 3}, 1 ^ (-8) ^ 0, 1 ^ -8, "vector3i(1_-2_3)"},
      {{0, 0, -1}, -1, 0, "vector3i(0_0_-1)"},  // arithmetic shift: -1 >> 2 is -1
      {{5, 1, 16}, 5 ^ 4 ^ 4, 5 ^ 4, "vector3i(5_1_16)"},
      {{0, 0x40000000, 0}, 0, 0, "vector3i(0_1073741824_0)"},  // the shift wraps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.v.GetHashCode(), c.hash3) << c.text;
    EXPECT_EQ(Vector2i(c.v.x, c.v.y).GetHashCode(), c.hash2) << c.text;
    EXPECT_EQ(c.v.ToString(), c.text);
  }
  EXPECT_EQ(Vector2i(3, -4).ToString(), "vector2i(3_-4)");
}

TEST(VectorInt, ArithmeticAndConstants) {
  EXPECT_EQ(Vector3i(1, 2, 3) + Vector3i(1, 1, 1), Vector3i(2, 3, 4));
  EXPECT_EQ(Vector3i(1, 2, 3) - Vector3i::one, Vector3i(0, 1, 2));
  EXPECT_EQ(Vector3i(INT_MAX, 0, 0) + Vector3i(1, 0, 0), Vector3i(INT_MIN, 0, 0));  // wraps
  EXPECT_EQ(Vector3i(1, 2), Vector3i(1, 2, 0));
  EXPECT_NE(Vector2i(1, 2), Vector2i(2, 1));
  // Min and Max work per component, so the result can be a vector that was neither input: (1, 5)
  // and (3, 2) give (1, 2).
  EXPECT_EQ(Vector2i::Min({1, 5}, {3, 2}), Vector2i(1, 2));
  EXPECT_EQ(Vector3i::Max({1, 5, -1}, {3, 2, -2}), Vector3i(3, 5, -1));
  EXPECT_EQ(Vector3i::DistanceSquared({1, 2, 3}, {4, 6, 3}), 25);
  EXPECT_EQ(Vector3i(0, 0, 0).DistanceSquared({0, 0, 2}), 4);
  // The order of this table is fixed here because code that indexes it depends on it. Opposite
  // directions sit next to each other, so index i ^ 1 is the reverse of index i.
  EXPECT_EQ(Vector3i::directions[0], Vector3i::left);
  EXPECT_EQ(Vector3i::directions[1], Vector3i::right);
  EXPECT_EQ(Vector3i::directions[2], Vector3i::back);
  EXPECT_EQ(Vector3i::directions[3], Vector3i::forward);
  EXPECT_EQ(Vector3i::directions[4], Vector3i::down);
  EXPECT_EQ(Vector3i::directions[5], Vector3i::up);
  EXPECT_EQ(Vector2i::up, Vector2i(0, 1));
  const engine::Vector3 f = Vector3i(1, -2, 3);
  EXPECT_EQ(f, engine::Vector3(1.0f, -2.0f, 3.0f));
}

TEST(TMathf, StringComperNaturalOrder) {
  struct Case {
    std::string_view a, b;
    int order;
  };
  // Runs of digits compare by value and other characters one by one. The 20- and 21-digit numbers
  // do not fit in 64 bits either, so converting the runs to an integer type would fail. The
  // literal before "1" is split because a hex escape would otherwise take in the digit that
  // follows it.
  const Case cases[] = {
      {"item2", "item10", -1},
      {"b", "a10", 1},
      {"abc", "abc", 0},
      {"ab", "abc", -1},
      {"a10", "a9", 1},
      {"a2", "a10", -1},
      {"", "", 0},
      {"", "a", -1},
      {"x007", "x7", 1},        // equal numbers: the longer text is the greater
      {"x07b", "x7a", 1},       // each text moves past its own run, then 'b' > 'a'
      {"x07a", "x7b", -1},
      {"x1b", "x01", 1},        // str2 ran out first
      {"v99999999999999999999", "v100000000000000000000", -1},  // beyond 32 bits, by value
      {"v4294967297", "v1", 1},  // would wrap to 1 in 32 bits
      {"1a", "a", -1},           // a digit against a letter: by byte
      {"\xC3\xA9", "?", 0},      // non-ASCII counts as '?'
      {"\xC3\xA9" "1", "?2", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TMathf::StringComper(c.a, c.b), c.order) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign; an order without this symmetry would break
    // std::sort below.
    EXPECT_EQ(TMathf::StringComper(c.b, c.a), -c.order) << c.b << " vs " << c.a;
  }
  std::vector<std::string> names = {"lv10", "lv2", "lv1", "lv20", "lv3"};
  std::sort(names.begin(), names.end(),
            [](const std::string& l, const std::string& r) { return TMathf::StringComper(l, r) < 0; });
  // A plain byte sort would put lv10 before lv2.
  EXPECT_EQ(names, (std::vector<std::string>{"lv1", "lv2", "lv3", "lv10", "lv20"}));
}

TEST(TMathf, ChanceAndPlaneConversions) {
  // The two-argument form succeeds when the second value is not above the first, and equality
  // counts: 0 against 0 passes, 0 against 0.001 does not.
  EXPECT_TRUE(TMathf::GetChance(1.0f, 1.0f));
  EXPECT_TRUE(TMathf::GetChance(0.0f, 0.0f));
  EXPECT_FALSE(TMathf::GetChance(0.0f, 0.001f));
  EXPECT_FALSE(TMathf::GetChance(-0.1f, 0.0f));
  // Repeated because a single random draw could give the expected answer by luck.
  for (int i = 0; i < 100; ++i) {
    EXPECT_TRUE(TMathf::GetChance(1.0f));
    EXPECT_FALSE(TMathf::GetChance(-0.5f));
  }
  // The ground plane is x and z. Going to 2D drops the height and coming back sets it to 0, so a
  // round trip does not restore y.
  EXPECT_EQ(TMathf::V3t2({1, 2, 3}), engine::Vector2(1, 3));
  EXPECT_EQ(TMathf::V2t3({1, 2}), engine::Vector3(1, 0, 2));
  EXPECT_EQ(VectorUtils::Vector3To2D({1, 2, 3}), engine::Vector2(1, 3));
  EXPECT_EQ(VectorUtils::Vector2To3D({1, 2}), engine::Vector3(1, 0, 2));
  // Positive angles turn from +x towards +y: (1, 0) by 90 degrees gives (0, 1).
  const engine::Vector2 turned = VectorUtils::RotateVector2ByDeg({1, 0}, 90);
  EXPECT_NEAR(turned.x, 0.0f, 1e-6f);
  EXPECT_NEAR(turned.y, 1.0f, 1e-6f);
  const engine::Vector2 back = VectorUtils::RotateVector2ByRad({0, 1}, engine::Mathf::PI / 2);
  EXPECT_NEAR(back.x, -1.0f, 1e-6f);
  EXPECT_NEAR(back.y, 0.0f, 1e-6f);
}

TEST(T2MMath, PlaneCrossing) {
  // The ray drops one unit for each unit it moves along z, so from height 10 it meets height 0 at
  // z = 10.
  const engine::Ray ray({0, 10, 0}, {0, -1, 1});
  const engine::Vector3 point = T2MMath::GetPlaneCrossPoint(ray, 0);
  EXPECT_NEAR(point.x, 0.0f, 1e-4f);
  EXPECT_NEAR(point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(point.z, 10.0f, 1e-4f);
  EXPECT_NEAR(T2MMath::GetPlaneCrossDistance(engine::Ray({0, 5, 0}, {0, -1, 0}), 2), 3.0f, 1e-6f);
  // A ray parallel to the plane has no crossing, which is reported as infinity, so callers must
  // check before using the distance.
  EXPECT_TRUE(std::isinf(T2MMath::GetPlaneCrossDistance(engine::Ray({0, 5, 0}, {1, 0, 0}), 0)));
}

TEST(MathLib, AnglesAndPacking) {
  // Angles are brought into the range from 0 up to but not including 360: -90 becomes 270 and 720
  // becomes 0.
  EXPECT_FLOAT_EQ(MathLib::NormalizeAngle(-90), 270);
  EXPECT_FLOAT_EQ(MathLib::NormalizeAngle(720), 0);
  EXPECT_FLOAT_EQ(MathLib::NormalizeAngle(359.5f), 359.5f);
  EXPECT_NEAR(MathLib::NormalizeRadian(-engine::Mathf::PI / 2), 3 * engine::Mathf::PI / 2, 1e-5f);
  // Yaw is measured from +z towards +x and stays non-negative, so -x gives three quarters of a
  // turn instead of minus a quarter.
  EXPECT_NEAR(MathLib::CalculateYaw({1, 0, 0}), engine::Mathf::PI / 2, 1e-5f);
  EXPECT_NEAR(MathLib::CalculateYaw({-1, 0, 0}), 3 * engine::Mathf::PI / 2, 1e-5f);
  // Looking down gives a positive pitch; looking up wraps to just below a full turn, here 315
  // degrees.
  EXPECT_NEAR(MathLib::CalculatePitch({0, -1, 1}), engine::Mathf::PI / 4, 1e-5f);
  EXPECT_NEAR(MathLib::CalculatePitch({0, 1, 1}), 2 * engine::Mathf::PI - engine::Mathf::PI / 4, 1e-5f);
  EXPECT_FLOAT_EQ(MathLib::GetDistance_XOZ({0, 5, 0}, {3, -7, 4}), 5);

  // The first character goes into the lowest byte: 'A' is 0x41 and ends the hex number. Text past
  // four characters is ignored, and shorter text leaves the high bytes zero.
  EXPECT_EQ(MathLib::MakeFourCC("ABCD"), 0x44434241);
  EXPECT_EQ(MathLib::MakeFourCC("ABCDEF"), 0x44434241);
  EXPECT_EQ(MathLib::MakeFourCC("AB"), 0x4241);
  EXPECT_EQ(MathLib::FourCCToStr(0x44434241), "ABCD");
  EXPECT_EQ(MathLib::FourCCToStr(0x4241), "AB");
  char buffer[4] = {};
  MathLib::FourCCToStr(0x44434241, buffer);
  // Four characters fill the buffer with no room for a terminator, so the length has to be given.
  EXPECT_EQ(std::string(buffer, 4), "ABCD");

  struct Pow {
    std::uint32_t in, out;
  };
  // Rounds up to a power of two, with 0 giving 1 and exact powers unchanged. Above 0x80000000 no
  // higher power fits in 32 bits, so the result is smaller than the input.
  for (Pow p : {Pow{0, 1}, Pow{1, 1}, Pow{2, 2}, Pow{3, 4}, Pow{1000, 1024}, Pow{1024, 1024}, Pow{0x80000001u, 0x80000000u}}) {
    EXPECT_EQ(MathLib::Right_PowerOf2(p.in), p.out) << p.in;
  }
  const engine::Vector3 r3 = MathLib::RandomVector3();
  EXPECT_NEAR(r3.magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(MathLib::RandomVector2().magnitude(), 1.0f, 1e-5f);
}

TEST(InterpolatorLinear, MovesAtSpeedAndStopsOnTarget) {
  MathEx::Interpolator_Linear lerp;
  lerp.Set(1);
  EXPECT_FALSE(lerp.IsRunning());
  // The sign of the speed is dropped; the direction comes from where the target lies.
  lerp.SetSpeed(-2);
  EXPECT_FLOAT_EQ(lerp.GetSpeed(), 2);
  lerp.SetDest(4);
  lerp.Update(1);
  EXPECT_FLOAT_EQ(lerp.Get(), 3);
  lerp.Update(1);
  EXPECT_FLOAT_EQ(lerp.Get(), 4);  // would pass the target: lands on it
  EXPECT_FALSE(lerp.IsRunning());
  lerp.SetDest(0);
  lerp.Update(0.25f);
  EXPECT_FLOAT_EQ(lerp.Get(), 3.5f);
  // Moves the current value but keeps the target at 0. A full step of 2 would overshoot to -1.8,
  // so the value lands on 0.
  lerp.SetCur(0.2f);
  lerp.Update(1);
  EXPECT_FLOAT_EQ(lerp.Get(), 0);
  EXPECT_FLOAT_EQ(lerp.GetDest(), 0);
}

}  // namespace
