#include "net/byte_array_reader.h"

#include <bit>
#include <stdexcept>
#include <utility>

namespace QNet {

namespace {

std::uint32_t LoadLittleEndian(const std::uint8_t* p, int byteCount) {
  std::uint32_t value = 0;
  for (int i = byteCount - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

}  // namespace

ByteArrayReader::ByteArrayReader(std::span<const std::uint8_t> bytes, std::size_t index)
    : bytes_(bytes), index_(index) {
  if (index > bytes.size()) {
    throw std::out_of_range("ByteArrayReader: start index " + std::to_string(index) +
                            " is past the end of " + std::to_string(bytes.size()) + " bytes");
  }
}

const std::uint8_t* ByteArrayReader::Take(std::size_t n, const char* what) {
  if (n > Remaining()) {
    throw std::out_of_range(std::string("ByteArrayReader.") + what + ": " + std::to_string(n) +
                            " bytes at index " + std::to_string(index_) + " with only " +
                            std::to_string(Remaining()) + " left");
  }
  const std::uint8_t* p = bytes_.data() + index_;
  index_ += n;
  return p;
}

std::uint8_t ByteArrayReader::ReadByte() { return *Take(1, "ReadByte"); }

std::int16_t ByteArrayReader::ReadShort() {
  return static_cast<std::int16_t>(LoadLittleEndian(Take(2, "ReadShort"), 2));
}

std::int32_t ByteArrayReader::ReadInt() {
  return static_cast<std::int32_t>(LoadLittleEndian(Take(4, "ReadInt"), 4));
}

float ByteArrayReader::ReadFloat() {
  return std::bit_cast<float>(LoadLittleEndian(Take(4, "ReadFloat"), 4));
}

std::vector<std::uint8_t> ByteArrayReader::ReadBytes(int num) {
  if (num < 0) throw std::out_of_range("ByteArrayReader.ReadBytes: negative count " + std::to_string(num));
  const std::uint8_t* p = Take(static_cast<std::size_t>(num), "ReadBytes");
  return std::vector<std::uint8_t>(p, p + num);
}

std::string ByteArrayReader::ReadUTF() {
  // Length and text are taken in one step so that a text that does not fit leaves the cursor alone.
  const std::size_t length = Remaining() >= 2 ? LoadLittleEndian(bytes_.data() + index_, 2) : 0;
  const char* p = reinterpret_cast<const char*>(Take(2 + length, "ReadUTF"));
  return std::string(p + 2, length);
}

void ByteArrayWriter::AppendLittleEndian(std::uint32_t value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void ByteArrayWriter::WriteByte(std::uint8_t value) { bytes_.push_back(value); }

void ByteArrayWriter::WriteShort(std::int16_t value) {
  AppendLittleEndian(static_cast<std::uint16_t>(value), 2);
}

void ByteArrayWriter::WriteInt(std::int32_t value) {
  AppendLittleEndian(static_cast<std::uint32_t>(value), 4);
}

void ByteArrayWriter::WriteFloat(float value) { AppendLittleEndian(std::bit_cast<std::uint32_t>(value), 4); }

void ByteArrayWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteArrayWriter::WriteUTF(std::string_view text) {
  // The length counts UTF-8 bytes, the unit ReadUTF reads, so non-ASCII text survives a round trip.
  if (text.size() > 0xFFFF) {
    throw std::length_error("ByteArrayWriter.WriteUTF: " + std::to_string(text.size()) +
                            " bytes do not fit a 16-bit length");
  }
  AppendLittleEndian(static_cast<std::uint32_t>(text.size()), 2);
  bytes_.insert(bytes_.end(), text.begin(), text.end());
}

std::vector<std::uint8_t> ByteArrayWriter::Finish() { return std::exchange(bytes_, {}); }

}  // namespace QNet
