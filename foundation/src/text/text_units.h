#pragma once
// UTF-16 views of UTF-8 text. Several rules hash or compare text one UTF-16 code unit at a time (the
// way the game's scripts and content tools count characters), while this code base keeps text as
// UTF-8. These helpers decode UTF-8 into those units without allocating.
//
// Malformed UTF-8 follows the engine codec's rule (engine/core/utf8.h): each maximal ill-formed
// subsequence becomes one U+FFFD, so no input is ever rejected or read past its end.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/utf8.h"

namespace Vantor::detail {

// Calls unit(char16_t) for each UTF-16 code unit of utf8, in order (a supplementary-plane character
// gives its two surrogates).
template <class UnitFn>
void ForEachUtf16Unit(std::string_view utf8, UnitFn&& unit) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    if (b0 < 0x80) {  // most text: no call into the codec
      unit(static_cast<char16_t>(b0));
      ++i;
      continue;
    }
    char32_t cp = engine::utf8::Next(utf8, i);
    if (cp >= 0x10000) {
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
