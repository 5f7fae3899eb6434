// Matrix4x4: TRS and inverse round trips, point/vector transforms, projections, look-at.

#include <gtest/gtest.h>

#include "engine/math/format.h"
#include "engine/math/matrix4x4.h"

namespace engine {
namespace {

// Compares matrices element by element within a tolerance, since products of rotations rarely come
// out exact. The tests build matrices from position, rotation and scale, invert them, project with
// them and aim them, then check each result against the same value worked out another way. One
// table of placements feeds both the composition test and the inverse test, so a row added there
// is checked by both.
void ExpectNearMatrix(const Matrix4x4& a, const Matrix4x4& b, float tolerance) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i << "\n" << a << "\nvs\n" << b;
}

// One placement. No scale component may be zero, because the inverse test needs every matrix to be
// invertible.
struct TrsCase {
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
};

// Covers no change, a plain yaw, mixed angles with even and uneven scale, and a mirror with a
// negative determinant.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 10}, {30, -60, 15}, {2, 2, 2}},
    {{100, -200, 3}, {170, 10, 280}, {0.5f, 3, 1.25f}},
    {{0, 0, 0}, {0, 0, 45}, {-1, 1, 1}},  // mirrored
};

TEST(Matrix4x4Trs, MatchesScaleThenRotateThenTranslate) {
  for (const auto& c : kTrsCases) {
    SCOPED_TRACE(ToString(c.position) + " " + ToString(c.euler) + " " + ToString(c.scale));
    const Quaternion rotation = Quaternion::Euler(c.euler);
    const Matrix4x4 trs = Matrix4x4::TRS(c.position, rotation, c.scale);
    const Vector3 p{0.3f, -1.5f, 2.0f};
    // Works out the same point without a matrix: scale first, then rotate, then move.
    const Vector3 expected = c.position + rotation * Vector3::Scale(c.scale, p);
    EXPECT_LT(Vector3::Distance(trs.MultiplyPoint3x4(p), expected), 1e-3f);
    EXPECT_LT(Vector3::Distance(trs.MultiplyPoint(p), expected), 1e-3f);
    // Directions ignore translation, so the position is taken off the expected point.
    EXPECT_LT(Vector3::Distance(trs.MultiplyVector(p), expected - c.position), 1e-3f);
    EXPECT_EQ(trs.GetPosition(), c.position);
    // The same as composing the three parts.
    ExpectNearMatrix(trs,
                     Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(c.scale), 1e-4f);
  }
}

TEST(Matrix4x4Inverse, UndoesTrsBothWays) {
  for (const auto& c : kTrsCases) {
    SCOPED_TRACE(ToString(c.position) + " " + ToString(c.euler) + " " + ToString(c.scale));
    const Matrix4x4 trs = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
    const Matrix4x4 inverse = trs.inverse();
    // Both orders are checked, since a wrong inverse can pass on one side within tolerance more
    // easily than on both.
    ExpectNearMatrix(trs * inverse, Matrix4x4::identity, 1e-4f);
    ExpectNearMatrix(inverse * trs, Matrix4x4::identity, 1e-4f);
    const Vector3 p{7, -3, 0.25f};
    EXPECT_LT(Vector3::Distance(inverse.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p), 1e-3f);
    // Rotation and translation leave volume alone, so the determinant is the product of the
    // scales, such as 0.5 * 3 * 1.25 = 1.875, or -1 for the mirror.
    EXPECT_NEAR(trs.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
  }
}

TEST(Matrix4x4Inverse, SingularGivesZero) {
  // Flattening y loses information, so no inverse exists. The result is the zero matrix instead of
  // infinities from dividing by 0.
  const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
  EXPECT_EQ(flat.determinant(), 0.0f);
  EXPECT_EQ(flat.inverse(), Matrix4x4::zero);
  EXPECT_EQ(Matrix4x4::identity.inverse(), Matrix4x4::identity);
}

TEST(Matrix4x4Layout, RowsColumnsAndTranspose) {
  Matrix4x4 a;
  for (int row = 0; row < 4; ++row) {
    // Each value spells its own position, so row 1 column 2 holds 12 and a swapped index shows at
    // once.
    for (int col = 0; col < 4; ++col) a(row, col) = static_cast<float>(row * 10 + col);
  }
  EXPECT_EQ(a.GetRow(1), Vector4(10, 11, 12, 13));
  EXPECT_EQ(a.GetColumn(2), Vector4(2, 12, 22, 32));
  EXPECT_EQ(a.m[1], 10.0f);  // column-major storage
  const Matrix4x4 t = a.transpose();
  EXPECT_EQ(t(1, 3), a(3, 1));
  EXPECT_EQ(t.transpose(), a);
  EXPECT_TRUE(Matrix4x4::identity.isIdentity());
  EXPECT_FALSE(a.isIdentity());
  // With w = 1 the translation applies in full.
  EXPECT_EQ(Matrix4x4::Translate({1, 2, 3}) * Vector4(1, 1, 1, 1), Vector4(2, 3, 4, 1));
}

TEST(Matrix4x4Projection, PerspectiveMapsNearAndFarToClipDepthEnds) {
  const Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  // Camera space looks down -z.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.3f}).z, -1.0f, 1e-4f);
  // MultiplyPoint divides by w, which is what brings the far plane to exactly 1.
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -1000}).z, 1.0f, 1e-4f);
  // A point on the top edge of the 60 degree view: y = tan(30) * distance.
  const float d = 10;
  EXPECT_NEAR(p.MultiplyPoint({0, std::tan(30 * Mathf::Deg2Rad) * d, -d}).y, 1.0f, 1e-4f);
  // The angle is vertical, so the half width is the half height times the 16:9 aspect ratio.
  EXPECT_NEAR(p.MultiplyPoint({std::tan(30 * Mathf::Deg2Rad) * d * 16 / 9, 0, -d}).x, 1.0f, 1e-4f);
}

TEST(Matrix4x4Projection, OrthoMapsTheBoxOntoTheClipCube) {
  const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100);
  EXPECT_LT(Vector3::Distance(o.MultiplyPoint({-4, -3, -0.1f}), {-1, -1, -1}), 1e-5f);
  EXPECT_LT(Vector3::Distance(o.MultiplyPoint({4, 3, -100}), {1, 1, 1}), 1e-5f);
  // Orthographic depth is linear, so the midpoint (0.1 + 100) / 2 = 50.05 lands on 0.
  EXPECT_LT(Vector3::Distance(o.MultiplyPoint({0, 0, -50.05f}), {0, 0, 0}), 1e-5f);
}

TEST(Matrix4x4LookAt, PlacesAtFromFacingTo) {
  // The offset is (3, -4, 12), whose length is 13.
  const Vector3 from{1, 5, -10}, to{4, 1, 2};
  const Matrix4x4 look = Matrix4x4::LookAt(from, to, Vector3::up);
  EXPECT_EQ(look.MultiplyPoint3x4(Vector3::zero), from);
  EXPECT_LT(Vector3::Distance(look.MultiplyVector(Vector3::forward), (to - from).normalized()), 1e-5f);
  // The right axis stays level because the up hint is vertical, so the frame has no roll.
  EXPECT_NEAR(look.MultiplyVector(Vector3::right).y, 0.0f, 1e-5f);
  // The target lies straight ahead in the placed frame.
  const Vector3 local = look.inverse().MultiplyPoint3x4(to);
  // The inverse takes world points into the placed frame, where the target should be at (0, 0,
  // 13).
  EXPECT_LT(Vector3::Distance(local, Vector3(0, 0, (to - from).magnitude())), 1e-3f);
}

}  // namespace
}  // namespace engine
