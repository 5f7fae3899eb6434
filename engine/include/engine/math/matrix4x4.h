#pragma once
// Matrix4x4: a 4x4 float matrix acting on column vectors (M * v), stored column by column.
// Element (row, col) is m[col * 4 + row]. Projections follow the OpenGL clip-space convention
// (depth -1 at the near plane, +1 at the far plane; camera space looks down -z).

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
  float m[16] = {};

  constexpr Matrix4x4() = default;
  // From four columns.
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

  static const Matrix4x4 zero, identity;

  // row and col in [0, 4); other values are a caller error (asserted).
  float operator()(int row, int col) const;
  float& operator()(int row, int col);

  Vector4 GetColumn(int col) const;
  Vector4 GetRow(int row) const;
  void SetColumn(int col, const Vector4& v);
  void SetRow(int row, const Vector4& v);
  // The translation part (column 3).
  Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

  // Translation * rotation * scale: scales first, then rotates, then translates.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);
  // Perspective projection: vertical field of view in degrees, aspect = width / height.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // Placement of an object (or camera) at from whose +z looks at to, its +y as close to up as
  // possible: the same as TRS(from, LookRotation(to - from, up), one). A camera's view matrix is the
  // inverse of this with z flipped (camera space looks down -z).
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);

  float determinant() const;
  // The inverse; the zero matrix when this matrix is singular.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  bool isIdentity() const;

  Matrix4x4 operator*(const Matrix4x4& rhs) const;
  Vector4 operator*(const Vector4& v) const;
  // Full projective transform of a point (divides by the resulting w when it is non-zero).
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform of a point (ignores the bottom row): cheaper, right for TRS matrices. Inline:
  // every UI vertex goes through it.
  Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  // Transforms a direction (no translation).
  Vector3 MultiplyVector(const Vector3& v) const;

  // Exact element-wise comparison.
  bool operator==(const Matrix4x4& o) const;
  bool operator!=(const Matrix4x4& o) const { return !(*this == o); }
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{Vector4{1, 0, 0, 0}, Vector4{0, 1, 0, 0}, Vector4{0, 0, 1, 0},
                                               Vector4{0, 0, 0, 1}};

}  // namespace engine
