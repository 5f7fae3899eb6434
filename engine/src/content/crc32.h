#pragma once
// Standard CRC-32 (zlib's, reflected polynomial 0xEDB88320) of a byte span. The engine sits below
// the foundation layer, so it uses zlib directly; both give the same values.

#include <cstdint>
#include <span>

#include <zlib.h>

namespace engine::content_detail {

inline std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes uInt lengths: feed spans past 4 GiB in pieces.
  const std::uint8_t* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    uInt piece = left > 0x40000000u ? 0x40000000u : static_cast<uInt>(left);
    crc = crc32(crc, p, piece);
    p += piece;
    left -= piece;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace engine::content_detail
