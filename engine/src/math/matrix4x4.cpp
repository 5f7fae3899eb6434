// Matrix4x4: construction, products, inverse. Storage is column-major: element (row, col) lives at
// m[col * 4 + row], so each column (and the translation in column 3) is contiguous.

#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"
#include "engine/math/matrix4x4.h"

namespace engine {
namespace {

// Builds, multiplies and inverts 4x4 matrices that act on column vectors standing to their right.
// Element access goes through operator(), which checks the indices and maps them with Index,
// except in equality, which compares the raw array. Products are formed a column at a time from
// the matrix-vector product, and determinant() and inverse() share the minors from MinorsOf. TRS
// is the base for the translation, rotation, scale and look-at builders.
constexpr int Index(int row, int col) { return col * 4 + row; }

// The 2x2 minors of the first two rows (s) and of the last two rows (c), from which the determinant
// (Laplace expansion along the first two rows) and the adjugate are built.
struct Minors {
  // Numbers 0 to 5 stand for the column pairs 01, 02, 03, 12, 13 and 23, in both sets. inverse()
  // unpacks the fields by position, so the order of declaration matters.
  float s0, s1, s2, s3, s4, s5;
  float c0, c1, c2, c3, c4, c5;
  // Each product pairs complementary columns, so the two numbers add up to 5. For a diagonal of 2,
  // 3, 4, 1 only s0 * c5 = 6 * 4 = 24 remains.
  float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

Minors MinorsOf(const Matrix4x4& a) {
  Minors m{};
  m.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
  m.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
  m.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
  m.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
  m.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
  m.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
  m.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
  m.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
  m.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
  m.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
  m.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
  m.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
  return m;
}

}  // namespace

float Matrix4x4::operator()(int row, int col) const {
  // Row and column are checked separately because a bad pair can still land inside the array: (4,
  // 0) would map to slot 4, which is element (0, 1).
  VANTOR_ASSERT(row >= 0 && row < 4 && col >= 0 && col < 4, "Matrix4x4 row and column must be in [0, 4)");
  return m[Index(row, col)];
}

float& Matrix4x4::operator()(int row, int col) {
  VANTOR_ASSERT(row >= 0 && row < 4 && col >= 0 && col < 4, "Matrix4x4 row and column must be in [0, 4)");
  return m[Index(row, col)];
}

Vector4 Matrix4x4::GetColumn(int col) const {
  const Matrix4x4& a = *this;
  return {a(0, col), a(1, col), a(2, col), a(3, col)};
}

Vector4 Matrix4x4::GetRow(int row) const {
  const Matrix4x4& a = *this;
  return {a(row, 0), a(row, 1), a(row, 2), a(row, 3)};
}

void Matrix4x4::SetColumn(int col, const Vector4& v) {
  Matrix4x4& a = *this;
  a(0, col) = v.x;
  a(1, col) = v.y;
  a(2, col) = v.z;
  a(3, col) = v.w;
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
  Matrix4x4& a = *this;
  a(row, 0) = v.x;
  a(row, 1) = v.y;
  a(row, 2) = v.z;
  a(row, 3) = v.w;
}

// Scaling whole columns means a point is scaled first, then rotated, then moved.
Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // The formulas below hold for unit quaternions only; another length would distort the rotation
  // part.
  const Quaternion q = rotation.normalized();
  // For 90 degrees about z, zz and wz are both 0.5, so the first column becomes (0, 1, 0, 0): x
  // turns into y.
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Columns of the rotation matrix, each scaled by its axis' scale.
  return {Vector4{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f} * scale.x,
          Vector4{2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f} * scale.y,
          Vector4{2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f} * scale.z,
          Vector4{position, 1.0f}};
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) { return TRS(v, Quaternion::identity, Vector3::one); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero, q, Vector3::one); }
Matrix4x4 Matrix4x4::Scale(const Vector3& v) { return TRS(Vector3::zero, Quaternion::identity, v); }

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // Cotangent of half the vertical angle, so 90 degrees gives 1. The aspect ratio then narrows x
  // only.
  const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  const float depth = zNear - zFar;
  Matrix4x4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // Maps visible depth to -1..1 after the divide by w. With near 1 and far 3 the two terms are -2
  // and -3: z = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
  r(2, 2) = (zFar + zNear) / depth;
  r(2, 3) = 2.0f * zFar * zNear / depth;
  // Puts -z into w, so the view looks down negative z and the divide shrinks distant points.
  r(3, 2) = -1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  // Starting from identity keeps w at 1, so no perspective divide takes place. Each pair of
  // opposite limits must differ, as their difference is a divisor.
  Matrix4x4 r = identity;
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = -2.0f / (zFar - zNear);
  // Moves the middle of the range to 0: with left 0 and right 10, x becomes 0.2x - 1, running from
  // -1 to 1.
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  // This places an object at from with its z axis towards to; it maps local to world, so a view
  // matrix needs the inverse. If the points coincide, LookRotation gives the identity rotation.
  return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

float Matrix4x4::determinant() const { return MinorsOf(*this).Determinant(); }

Matrix4x4 Matrix4x4::inverse() const {
  const Matrix4x4& a = *this;
  // The same 2x2 minors as determinant(); the inverse is the adjugate over the determinant.
  const Minors minors = MinorsOf(a);
  const auto& [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = minors;
  const float det = minors.Determinant();
  // A singular matrix, such as one with a zero scale on an axis, yields the zero matrix instead of
  // infinities or NaN. The test is exact, so a nearly singular matrix is still inverted, with
  // large elements.
  if (det == 0.0f || !std::isfinite(det)) return zero;
  const float inv = 1.0f / det;

  Matrix4x4 r;
  // Each element is a cofactor with row and column swapped: r(0, 2) leaves out row 2 and column 0.
  // Result columns 0 and 1 use the c minors, 2 and 3 the s minors. For a diagonal of 2, 3, 4, 1,
  // r(0, 0) = 3 * 4 / 24 = 0.5.
  r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * inv;
  r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * inv;
  r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * inv;
  r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * inv;
  r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * inv;
  r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * inv;
  r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * inv;
  r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * inv;
  r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * inv;
  r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * inv;
  r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * inv;
  r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * inv;
  r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * inv;
  r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * inv;
  r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * inv;
  r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * inv;
  return r;
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row) r.SetColumn(row, GetRow(row));
  return r;
}

// Exact comparison, so a product that is identity only up to rounding gives false.
bool Matrix4x4::isIdentity() const { return *this == identity; }

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& rhs) const {
  Matrix4x4 r;
  // Each result column is this matrix applied to a column of rhs, so in a * b the transform b acts
  // first.
  for (int col = 0; col < 4; ++col) r.SetColumn(col, *this * rhs.GetColumn(col));
  return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  // Sum of the columns weighted by v: contiguous reads with column-major storage.
  return GetColumn(0) * v.x + GetColumn(1) * v.y + GetColumn(2) * v.z + GetColumn(3) * v.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector4 r = *this * Vector4{p, 1.0f};
  // With w = 1 the translation column takes part. The result is divided by w for projections,
  // except at w = 0, where the undivided xyz is returned.
  if (r.w == 0.0f) return r.xyz();
  return r.xyz() / r.w;
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  // Column 3 is left out, so directions are rotated and scaled but never translated.
  return (GetColumn(0) * v.x + GetColumn(1) * v.y + GetColumn(2) * v.z).xyz();
}

bool Matrix4x4::operator==(const Matrix4x4& o) const {
  for (int i = 0; i < 16; ++i) {
    // Compares as floats do: 0 equals -0, and a matrix containing NaN is not equal even to itself.
    if (m[i] != o.m[i]) return false;
  }
  return true;
}

// A value for scripts: the matrices they read (a sprite's placement) and the few operations on them.
void RegisterMatrix4x4() {
  ClassBuilder<Matrix4x4>("Matrix4x4", ClassKind::Value)
      .Constructor<>()
      .StaticProperty("identity", [] { return Matrix4x4::identity; })
      .Static("TRS", [](const Vector3& p, const Quaternion& q, const Vector3& s) { return Matrix4x4::TRS(p, q, s); })
      .Method("GetColumn", [](const Matrix4x4& m, int col) {
        // Checked before the call so that a bad column from a script raises a binding error rather
        // than reaching the assert in operator().
        if (col < 0 || col > 3) throw BindingError("Matrix4x4.GetColumn: column " + std::to_string(col) + " outside 0-3");
        return m.GetColumn(col);
      })
      .Method("MultiplyPoint3x4", [](const Matrix4x4& m, const Vector3& p) { return m.MultiplyPoint3x4(p); })
      .Property("inverse", [](const Matrix4x4& m) { return m.inverse(); })
      .Operator(Operator::Mul, [](const Matrix4x4& a, const Matrix4x4& b) { return a * b; });
}

}  // namespace engine
