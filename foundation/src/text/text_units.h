#pragma once
// UTF-16 views of UTF-8 text. Several rules hash or compare text one UTF-16 code unit at a time (the
// way the game's scripts and content tools count characters), while this code base keeps text as
// UTF-8. These helpers decode UTF-8 into those units without allocating.
//
// Malformed UTF-8 follows the usual replacement rule: each maximal ill-formed subsequence becomes
// one U+FFFD, so no input is ever rejected or read past its end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vantor::detail {

inline constexpr char16_t kReplacementUnit = 0xFFFD;

// Calls unit(char16_t) for each UTF-16 code unit of utf8, in order (a supplementary-plane character
// gives its two surrogates).
template <class UnitFn>
void ForEachUtf16Unit(std::string_view utf8, UnitFn&& unit) {
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b0 = p[i];
    if (b0 < 0x80) {
      unit(static_cast<char16_t>(b0));
      ++i;
      continue;
    }
    std::size_t need = 0;
    std::uint32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 1;
      cp = b0 & 0x1Fu;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 2;
      cp = b0 & 0x0Fu;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 3;
      cp = b0 & 0x07u;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      unit(kReplacementUnit);
      ++i;
      continue;
    }
    std::size_t used = 1;
    bool ok = true;
    for (std::size_t k = 0; k < need; ++k) {
      if (i + used >= n) {
        ok = false;
        break;
      }
      const unsigned char b = p[i + used];
      const unsigned char min = (k == 0) ? lo : 0x80;
      const unsigned char max = (k == 0) ? hi : 0xBF;
      if (b < min || b > max) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (b & 0x3Fu);
      ++used;
    }
    i += used;
    if (!ok) {
      unit(kReplacementUnit);
    } else if (cp >= 0x10000) {
      cp -= 0x10000;
      unit(static_cast<char16_t>(0xD800 + (cp >> 10)));
      unit(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      unit(static_cast<char16_t>(cp));
    }
  }
}

inline bool IsAscii(std::string_view text) noexcept {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// One byte per UTF-16 unit: the unit itself when it is ASCII, '?' otherwise.
inline std::string ToAsciiUnits(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  ForEachUtf16Unit(utf8, [&out](char16_t u) { out.push_back(u < 0x80 ? static_cast<char>(u) : '?'); });
  return out;
}

}  // namespace Vantor::detail
