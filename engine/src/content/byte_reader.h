#pragma once
// ByteReader / ByteWriter: little-endian primitive reads and writes over a byte span.
//
// The reader is the bounds check of every content read: each read first tests that the bytes are
// there and otherwise throws ContentError naming the source, what was being read and the absolute
// byte offset. Nothing past this edge indexes raw bytes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/content_error.h"

namespace engine::content_detail {

class ByteReader {
 public:
  // `base` is the absolute offset of data[0] in the source, for error messages.
  ByteReader(std::span<const std::uint8_t> data, std::string_view source, std::uint64_t base = 0)
      : data_(data), source_(source), base_(base) {}

  std::size_t Offset() const { return pos_; }
  std::uint64_t AbsoluteOffset() const { return base_ + pos_; }
  std::size_t Remaining() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }

  std::uint8_t U8(std::string_view what) { return static_cast<std::uint8_t>(Fixed<1>(what)); }
  std::uint16_t U16(std::string_view what) { return static_cast<std::uint16_t>(Fixed<2>(what)); }
  std::uint32_t U32(std::string_view what) { return static_cast<std::uint32_t>(Fixed<4>(what)); }
  std::uint64_t U64(std::string_view what) { return Fixed<8>(what); }
  std::int64_t I64(std::string_view what) { return static_cast<std::int64_t>(Fixed<8>(what)); }
  double F64(std::string_view what) {
    std::uint64_t bits = Fixed<8>(what);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  std::span<const std::uint8_t> Take(std::size_t count, std::string_view what) {
    Need(count, what);
    auto out = data_.subspan(pos_, count);
    pos_ += count;
    return out;
  }

  // A u32 length followed by that many bytes.
  std::string_view Str(std::string_view what) {
    std::uint32_t length = U32(what);
    auto bytes = Take(length, what);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }

  // A u32 element count, checked against the bytes left: each element needs at least
  // `minElementSize` bytes, so a hostile count cannot make the caller reserve gigabytes.
  std::uint32_t Count(std::string_view what, std::size_t minElementSize) {
    std::uint64_t at = AbsoluteOffset();
    std::uint32_t count = U32(what);
    if (minElementSize > 0 && count > Remaining() / minElementSize) {
      throw ContentError(source_, std::string(what) + " count " + std::to_string(count) +
                                      " exceeds the bytes left",
                         at);
    }
    return count;
  }

  [[noreturn]] void Fail(std::string_view message) const {
    throw ContentError(source_, message, AbsoluteOffset());
  }
  [[noreturn]] void FailAt(std::uint64_t absoluteOffset, std::string_view message) const {
    throw ContentError(source_, message, absoluteOffset);
  }

  std::string_view Source() const { return source_; }

 private:
  // Every read passes here: the test stays inline, the error text is made out of line.
  void Need(std::size_t count, std::string_view what) const {
    if (count > Remaining()) [[unlikely]] Truncated(count, what);
  }
  [[noreturn, gnu::cold, gnu::noinline]] void Truncated(std::size_t count, std::string_view what) const {
    throw ContentError(source_,
                       "truncated " + std::string(what) + " (needs " + std::to_string(count) + " bytes, " +
                           std::to_string(Remaining()) + " left)",
                       AbsoluteOffset());
  }

  template <std::size_t N>
  std::uint64_t Fixed(std::string_view what) {
    Need(N, what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < N; ++i) value |= std::uint64_t{data_[pos_ + i]} << (8 * i);
    pos_ += N;
    return value;
  }

  std::span<const std::uint8_t> data_;
  std::string_view source_;
  std::uint64_t base_;
  std::size_t pos_ = 0;
};

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void U8(std::uint8_t v) { out_.push_back(v); }
  void U16(std::uint16_t v) { Fixed(v, 2); }
  void U32(std::uint32_t v) { Fixed(v, 4); }
  void U64(std::uint64_t v) { Fixed(v, 8); }
  void I64(std::int64_t v) { Fixed(static_cast<std::uint64_t>(v), 8); }
  void F64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Fixed(bits, 8);
  }
  void Raw(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
  // Throws std::length_error for a text of 4 GiB or more (the length field is 32 bits).
  void Str(std::string_view text);
  void Count(std::size_t count);

  std::size_t Size() const { return out_.size(); }
  // Overwrites a u32 written earlier (a size or CRC filled in after its section).
  void PatchU32(std::size_t at, std::uint32_t v);

 private:
  void Fixed(std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

}  // namespace engine::content_detail
