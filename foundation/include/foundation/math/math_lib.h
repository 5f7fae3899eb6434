#pragma once
// MathLib: angle, ground-plane and four-character-code helpers (global namespace, static). Angles in
// radians unless named otherwise. RandomVector2/3 draw from the calling thread's random source.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

class MathLib {
 public:
  MathLib() = delete;

  // The angle between dir and its ground projection (x, 0, z), in [0, 2π): 2π - angle when dir.y > 0.
  static float CalculatePitch(const engine::Vector3& dir);
  // The angle between the ground projection and (0, 0, 1), in [0, 2π): 2π - angle when its x < 0.
  static float CalculateYaw(const engine::Vector3& dir);
  // deg into [0, 360); rad into [0, 2π).
  static float NormalizeAngle(float deg);
  static float NormalizeRadian(float rad);
  static engine::Vector3 ToVector3_XOZ(const engine::Vector2& v) { return {v.x, 0.0f, v.y}; }
  static engine::Vector2 ToVector2_XOZ(const engine::Vector3& v) { return {v.x, v.z}; }
  // Distance in x and z only.
  static float GetDistance_XOZ(const engine::Vector3& a, const engine::Vector3& b);
  // Packs the first (at most four) characters of text, the first in the low byte.
  static std::int32_t MakeFourCC(std::string_view text);
  // The four bytes, low first (a zero byte ends the text early).
  static std::string FourCCToStr(std::int32_t code);
  // Writes the four bytes, low first, into buffer (at most buffer.size() of them).
  static void FourCCToStr(std::int32_t code, std::span<char> buffer);
  // The smallest power of two >= v (1 for 0 and below; the top bit for values above it).
  static std::uint32_t Right_PowerOf2(std::uint32_t v);
  // A normalised vector of components uniform in [-1, 1].
  static engine::Vector3 RandomVector3();
  static engine::Vector2 RandomVector2();
};
