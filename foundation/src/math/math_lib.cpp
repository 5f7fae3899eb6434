/*
 * Turns directions into pitch and yaw in radians, wraps angles into one turn, packs short texts
 * into integers and draws random directions. The angle functions share one clamped acos helper and
 * then pick the half of the circle from a component's sign. The random functions advance the
 * engine's default generator, so they affect its other users.
 */
#include "foundation/math/math_lib.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/random.h"

namespace {

constexpr float kTwoPi = 2.0f * engine::Mathf::PI;

// acos of the clamped dot product of two directions (each normalised first).
float AngleBetween(const engine::Vector3& a, const engine::Vector3& b) {
  // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN;
  // hence the clamp.
  const float dot = engine::Vector3::Dot(a.normalized(), b.normalized());
  return std::acos(std::clamp(dot, -1.0f, 1.0f));
}

}  // namespace

// Upward directions land in the upper half turn: {0, -1, 1} gives pi/4 and {0, 1, 1} gives 7pi/4.
float MathLib::CalculatePitch(const engine::Vector3& dir) {
  const float angle = AngleBetween(dir, {dir.x, 0.0f, dir.z});
  return dir.y > 0 ? kTwoPi - angle : angle;
}

// Measured from +Z towards +X: +X gives pi/2 and -X gives 3pi/2.
float MathLib::CalculateYaw(const engine::Vector3& dir) {
  const engine::Vector3 ground{dir.x, 0.0f, dir.z};
  const float angle = AngleBetween(ground, {0.0f, 0.0f, 1.0f});
  return ground.x < 0 ? kTwoPi - angle : angle;
}

float MathLib::NormalizeAngle(float deg) {
  // fmod keeps the sign, so -90 stays -90 and the next line makes it 270.
  float value = std::fmod(deg, 360.0f);
  if (value < 0) value += 360.0f;
  // A tiny negative value plus 360 rounds to exactly 360, which must become 0 to keep the result
  // below 360.
  return value >= 360.0f ? 0.0f : value;
}

float MathLib::NormalizeRadian(float rad) {
  float value = std::fmod(rad, kTwoPi);
  if (value < 0) value += kTwoPi;
  return value >= kTwoPi ? 0.0f : value;
}

float MathLib::GetDistance_XOZ(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The first character takes the lowest byte: "AB" gives 0x4241. Characters after the fourth are
// ignored.
std::int32_t MathLib::MakeFourCC(std::string_view text) {
  std::uint32_t code = 0;
  const std::size_t count = std::min<std::size_t>(text.size(), 4);
  for (std::size_t i = 0; i < count; ++i) code |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
  return static_cast<std::int32_t>(code);
}

std::string MathLib::FourCCToStr(std::int32_t code) {
  char bytes[4];
  FourCCToStr(code, bytes);
  std::string text;
  for (char c : bytes) {
    if (c == '\0') break;
    text.push_back(c);
  }
  return text;
}

// Writes at most four bytes and no terminator.
void MathLib::FourCCToStr(std::int32_t code, std::span<char> buffer) {
  const auto bits = static_cast<std::uint32_t>(code);
  const std::size_t count = std::min<std::size_t>(buffer.size(), 4);
  for (std::size_t i = 0; i < count; ++i) buffer[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
}

std::uint32_t MathLib::Right_PowerOf2(std::uint32_t v) {
  if (v <= 1) return 1;
  // No larger power fits in 32 bits; without this return the loop would shift to 0 and never end.
  if (v > 0x80000000u) return 0x80000000u;
  std::uint32_t power = 1;
  while (power < v) power <<= 1;
  return power;
}

engine::Vector3 MathLib::RandomVector3() {
  engine::Random& random = engine::Random::Default();
  const float x = random.Range(-1.0f, 1.0f), y = random.Range(-1.0f, 1.0f), z = random.Range(-1.0f, 1.0f);
  return engine::Vector3{x, y, z}.normalized();
}

engine::Vector2 MathLib::RandomVector2() {
  engine::Random& random = engine::Random::Default();
  const float x = random.Range(-1.0f, 1.0f), y = random.Range(-1.0f, 1.0f);
  return engine::Vector2{x, y}.normalized();
}
