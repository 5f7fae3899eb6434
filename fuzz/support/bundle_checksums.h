#pragma once
// Rewrites the CRC-32 fields of a content bundle (docs/content.md) after a mutation, so that mutated
// bytes get past the checksums and reach the table parser and the payload decoders behind them. A
// layout that does not parse is left as it is: the reader then rejects it, which is worth running too.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace vantor_fuzz {

inline std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

// Little-endian fields read and written inside one span; every step checks its bounds.
class LayoutCursor {
 public:
  explicit LayoutCursor(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

  bool Skip(std::uint64_t n) {
    if (n > bytes_.size() - at_) return false;
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  bool Read(std::uint64_t& value, std::size_t width) {
    if (width > bytes_.size() - at_) return false;
    value = 0;
    for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t{bytes_[at_ + i]} << (8 * i);
    at_ += width;
    return true;
  }
  bool SkipText() {
    std::uint64_t length = 0;
    return Read(length, 4) && Skip(length);
  }
  bool WriteU32(std::uint32_t value) {
    if (4 > bytes_.size() - at_) return false;
    for (std::size_t i = 0; i < 4; ++i) bytes_[at_ + i] = static_cast<std::uint8_t>(value >> (8 * i));
    at_ += 4;
    return true;
  }

 private:
  std::span<std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// The payload CRCs of every entry whose range lies in the data section, up to the first field that
// does not parse; false when the table does not parse to its end.
inline bool RefreshPayloadChecksums(std::span<std::uint8_t> table, std::span<const std::uint8_t> data) {
  LayoutCursor cursor(table);
  std::uint64_t dependencies = 0;
  if (!cursor.SkipText() || !cursor.Read(dependencies, 4)) return false;
  for (std::uint64_t i = 0; i < dependencies; ++i) {
    if (!cursor.SkipText()) return false;
  }
  std::uint64_t assets = 0;
  if (!cursor.Read(assets, 4)) return false;
  for (std::uint64_t i = 0; i < assets; ++i) {
    std::uint64_t offset = 0, size = 0;
    if (!cursor.Skip(1) || !cursor.SkipText() || !cursor.Read(offset, 8) || !cursor.Read(size, 8)) return false;
    const bool inside = offset <= data.size() && size <= data.size() - offset;
    const std::uint32_t crc =
        inside ? Crc32(data.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size))) : 0;
    if (!cursor.WriteU32(crc)) return false;
  }
  return true;
}

// The payload CRCs, then the table's CRC over the result (the table's own faults stay for the reader).
inline void RefreshBundleChecksums(std::vector<std::uint8_t>& file) {
  constexpr std::size_t kHeaderSize = 24;
  if (file.size() < kHeaderSize) return;
  LayoutCursor header(std::span(file).first(kHeaderSize));
  std::uint64_t tableSize = 0;
  if (!header.Skip(8) || !header.Read(tableSize, 4)) return;
  if (tableSize > file.size() - kHeaderSize) return;
  const std::span<std::uint8_t> table = std::span(file).subspan(kHeaderSize, static_cast<std::size_t>(tableSize));
  RefreshPayloadChecksums(table, std::span(file).subspan(kHeaderSize + table.size()));
  LayoutCursor tableCrc(std::span(file).subspan(12, 4));
  tableCrc.WriteU32(Crc32(table));
}

}  // namespace vantor_fuzz
