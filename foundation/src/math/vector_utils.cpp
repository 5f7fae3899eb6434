// VectorUtils and TMathf.
//
// StringComper compares digit runs by value without converting them to a machine integer, so runs of
// any length compare correctly: leading zeros are skipped, then the longer run is the greater number,
// and runs of equal length compare digit by digit. Each text then moves past its own run (a text with
// leading zeros has a longer run than the other).

#include "foundation/math/vector_utils.h"

#include <cmath>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/math/random.h"
#include "exported_classes.h"
#include "plain_function.h"
#include "text/text_units.h"

namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

std::size_t DigitRunEnd(std::string_view text, std::size_t from) noexcept {
  while (from < text.size() && IsDigit(text[from])) ++from;
  return from;
}

// Compares two runs of decimal digits by value: -1, 0 or 1.
int CompareDigitRuns(std::string_view a, std::string_view b) noexcept {
  auto stripZeros = [](std::string_view run) {
    std::size_t first = 0;
    while (first < run.size() && run[first] == '0') ++first;
    return run.substr(first);
  };
  a = stripZeros(a);
  b = stripZeros(b);
  if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
  const int order = a.compare(b);
  return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

int CompareAscii(std::string_view s1, std::string_view s2) noexcept {
  std::size_t i1 = 0, i2 = 0;
  while (i1 < s1.size() && i2 < s2.size()) {
    const char c1 = s1[i1], c2 = s2[i2];
    if (IsDigit(c1) && IsDigit(c2)) {
      const std::size_t end1 = DigitRunEnd(s1, i1), end2 = DigitRunEnd(s2, i2);
      const int order = CompareDigitRuns(s1.substr(i1, end1 - i1), s2.substr(i2, end2 - i2));
      if (order != 0) return order;
      i1 = end1;
      i2 = end2;
      continue;
    }
    const auto b1 = static_cast<unsigned char>(c1), b2 = static_cast<unsigned char>(c2);
    if (b1 != b2) return b1 > b2 ? 1 : -1;
    ++i1;
    ++i2;
  }
  const bool rest1 = i1 < s1.size(), rest2 = i2 < s2.size();
  if (rest1 != rest2) return rest1 ? 1 : -1;
  if (s1.size() != s2.size()) return s1.size() > s2.size() ? 1 : -1;
  return 0;
}

}  // namespace

engine::Vector2 VectorUtils::RotateVector2ByRad(const engine::Vector2& v, float rad) {
  const float c = std::cos(rad), s = std::sin(rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

engine::Vector2 VectorUtils::RotateVector2ByDeg(const engine::Vector2& v, float deg) {
  return RotateVector2ByRad(v, deg * 0.017453292f);
}

bool TMathf::GetChance(float c) { return GetChance(c, engine::Random::Default().Value()); }

int TMathf::StringComper(std::string_view str1, std::string_view str2) {
  if (Vantor::detail::IsAscii(str1) && Vantor::detail::IsAscii(str2)) return CompareAscii(str1, str2);
  return CompareAscii(Vantor::detail::ToAsciiUnits(str1), Vantor::detail::ToAsciiUnits(str2));
}

namespace Vantor {

void RegisterVectorUtils() {
  using Vantor::detail::Fun;
  engine::ClassBuilder<VectorUtils>("VectorUtils")
      .Static("Vector3To2D", Fun<&VectorUtils::Vector3To2D>())
      .Static("Vector2To3D", Fun<&VectorUtils::Vector2To3D>())
      .Static("RotateVector2ByRad", Fun<&VectorUtils::RotateVector2ByRad>())
      .Static("RotateVector2ByDeg", Fun<&VectorUtils::RotateVector2ByDeg>());
}

}  // namespace Vantor
