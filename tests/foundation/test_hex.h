/*
 * Turns hex text into bytes and bytes into lower-case hex text, so tests can write and compare
 * binary data readably.
 */
#pragma once
// Hex helpers for the foundation tests.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/bytes.h"

namespace foundation_test {

inline Vantor::Bytes FromHex(std::string_view hex) {
  auto nibble = [](char c) -> std::uint8_t {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    return static_cast<std::uint8_t>(c - 'A' + 10);
  };
  Vantor::Bytes bytes;
  // Two digits make one byte, high half first: "3f" gives 3 << 4 | 15 = 63. An unpaired last digit
  // is dropped.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
  }
  return bytes;
}

inline std::string ToHex(Vantor::ByteView bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 15]);
  }
  return hex;
}

}  // namespace foundation_test
