/*
 * Holds one message in a byte buffer, either built for sending or read after arrival, with its
 * numbers in big-endian order. The storing_ flag selects the mode: the constructor sets it and
 * TakeReceived clears it. An outgoing packet appends its payload behind room for a length and a
 * type, which Finish fills in before FrameBytes hands out the bytes to send. A received packet
 * begins directly with its type, and each read moves offset_ forward.
 */
#include "net/packet.h"

#include <cstring>
#include <stdexcept>

#include "net/byte_order.h"

namespace QNet {

// size_ starts at 4 because the length counts the type but not its own four bytes. After one
// WriteInt it is 8, and the frame is 12 bytes long.
Packet::Packet(int packetType)
    : data_(BufferSize, 0), size_(4), type_(packetType), offset_(HeaderSize), storing_(true) {}

void Packet::Set(int packetSize, std::span<const std::uint8_t> buffer, int start) {
  // Widened so that a hostile size or start cannot wrap the bounds test.
  const std::int64_t end = std::int64_t{start} + packetSize;
  // Four bytes is the minimum because TakeReceived loads the type from them.
  if (packetSize < 4 || start < 0 || end > static_cast<std::int64_t>(buffer.size())) {
    throw std::out_of_range("Packet::Set: " + std::to_string(packetSize) + " bytes at " +
                            std::to_string(start) + " do not fit a buffer of " +
                            std::to_string(buffer.size()));
  }
  const auto first = buffer.begin() + start;
  data_.assign(first, first + packetSize);
  TakeReceived(packetSize);
}

void Packet::ThrowTooShort(int packetSize) {
  throw std::out_of_range("Packet: " + std::to_string(packetSize) + " bytes cannot hold a type");
}

// Expects data_ to hold at least four bytes already. Clearing storing_ turns later writes and
// Finish into no-ops.
void Packet::TakeReceived(int packetSize) {
  size_ = packetSize;
  type_ = static_cast<std::int32_t>(LoadBigEndian32(data_.data()));
  offset_ = 4;
  storing_ = false;
}

// Leaves size_ and offset_ alone, so calling it again, even after further writes, just refreshes
// the header.
void Packet::Finish() {
  if (!storing_) return;
  StoreBigEndian32(data_.data(), static_cast<std::uint32_t>(size_));
  StoreBigEndian32(data_.data() + 4, static_cast<std::uint32_t>(type_));
}

std::span<const std::uint8_t> Packet::FrameBytes() const {
  // The span is size_ plus the four length bytes, so size_ may be at most BufferSize - 4.
  if (!storing_ || size_ < 4 || size_ > BufferSize - 4) return {};
  return std::span<const std::uint8_t>(data_).first(static_cast<std::size_t>(size_) + 4);
}

std::size_t Packet::Remaining() const {
  if (offset_ < 0 || static_cast<std::size_t>(offset_) >= data_.size()) return 0;
  return data_.size() - static_cast<std::size_t>(offset_);
}

// Returns null only when nothing is left, which the readers turn into their default value. A
// number that is cut short throws and leaves offset_ in place: with 3 bytes left ReadInt throws,
// while ReadShort succeeds and leaves 1.
const std::uint8_t* Packet::TakeNumber(std::size_t n) {
  const std::size_t left = Remaining();
  if (left == 0) return nullptr;
  if (left < n) {
    throw std::invalid_argument("Packet read of " + std::to_string(n) + " bytes at offset " +
                                std::to_string(offset_) + " with only " + std::to_string(left) +
                                " left");
  }
  const std::uint8_t* p = data_.data() + offset_;
  offset_ += static_cast<int>(n);
  return p;
}

std::uint8_t Packet::ReadByte() {
  const std::uint8_t* p = TakeNumber(1);
  return p ? *p : 0;
}

char Packet::ReadChar() {
  const std::uint8_t* p = TakeNumber(1);
  return p ? static_cast<char>(*p) : '0';
}

// The same 16 bits are reinterpreted as signed: bytes FF FE read as 65534 and become -2.
std::int16_t Packet::ReadShort() { return static_cast<std::int16_t>(ReadUShort()); }

std::uint16_t Packet::ReadUShort() {
  const std::uint8_t* p = TakeNumber(2);
  return p ? LoadBigEndian16(p) : 0;
}

std::int32_t Packet::ReadInt() { return static_cast<std::int32_t>(ReadUInt()); }

std::uint32_t Packet::ReadUInt() {
  const std::uint8_t* p = TakeNumber(4);
  return p ? LoadBigEndian32(p) : 0;
}

std::string Packet::ReadString() {
  const std::size_t length = ReadUShort();
  // The two length bytes are already consumed here, so an oversized length returns an empty string
  // with offset_ just past them.
  if (length > Remaining()) return {};
  const char* first = reinterpret_cast<const char*>(data_.data() + offset_);
  offset_ += static_cast<int>(length);
  return std::string(first, length);
}

std::optional<std::vector<std::uint8_t>> Packet::ReadBytes(int len) {
  // A refused length does not move offset_. Zero is accepted and gives an empty vector, which
  // differs from nullopt.
  if (len < 0 || static_cast<std::size_t>(len) > Remaining()) return std::nullopt;
  const auto first = data_.begin() + offset_;
  offset_ += len;
  return std::vector<std::uint8_t>(first, first + len);
}

std::optional<std::vector<std::uint8_t>> Packet::ReadBlock() {
  // Without this test ReadInt would return 0 at the end of the data, and an absent block would
  // look like an empty one.
  if (Remaining() == 0) return std::nullopt;
  return ReadBytes(ReadInt());
}

void Packet::Append(const void* bytes, std::size_t n) {
  if (!storing_) return;
  // Checked before anything changes, so a write that throws leaves the buffer, offset_ and size_
  // as they were.
  if (offset_ < 0 || n > data_.size() - static_cast<std::size_t>(offset_)) {
    throw std::out_of_range("Packet write of " + std::to_string(n) + " bytes at offset " +
                            std::to_string(offset_) + " does not fit the " +
                            std::to_string(data_.size()) + "-byte buffer");
  }
  // An empty span may carry a null pointer, which memcpy must not be given even for zero bytes.
  if (n != 0) std::memcpy(data_.data() + offset_, bytes, n);
  offset_ += static_cast<int>(n);
  size_ += static_cast<int>(n);
}

void Packet::WriteChar(char value) { Append(&value, 1); }

void Packet::WriteByte(std::uint8_t value) { Append(&value, 1); }

void Packet::WriteShort(std::int16_t value) { WriteUShort(static_cast<std::uint16_t>(value)); }

void Packet::WriteUShort(std::uint16_t value) {
  std::uint8_t bytes[2];
  StoreBigEndian16(bytes, value);
  Append(bytes, sizeof bytes);
}

void Packet::WriteInt(std::int32_t value) { WriteUInt(static_cast<std::uint32_t>(value)); }

void Packet::WriteUInt(std::uint32_t value) {
  std::uint8_t bytes[4];
  StoreBigEndian32(bytes, value);
  Append(bytes, sizeof bytes);
}

void Packet::WriteString(std::string_view value) {
  // The length prefix has 16 bits, so 65535 bytes is the longest string; a longer one writes
  // nothing, not even a prefix.
  if (value.size() >= 65536) return;
  WriteUShort(static_cast<std::uint16_t>(value.size()));
  Append(value.data(), value.size());
}

void Packet::WriteBytes(std::span<const std::uint8_t> bytes) { Append(bytes.data(), bytes.size()); }

void Packet::WriteBlock(std::span<const std::uint8_t> bytes) {
  // Returns before the size test, so a received packet ignores a block of any size instead of
  // throwing.
  if (!storing_) return;
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    throw std::out_of_range("Packet block of " + std::to_string(bytes.size()) +
                            " bytes is longer than a block length can say");
  }
  // As for strings, a length that fits stays written when the bytes after it do not.
  WriteInt(static_cast<std::int32_t>(bytes.size()));
  WriteBytes(bytes);
}

// Dumps the whole buffer, including the unused tail of an outgoing packet. Bytes below 16 get a
// single digit: 0x0A and 0xFF give "a,ff,".
std::string Packet::ToString() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(data_.size() * 3);
  for (const std::uint8_t byte : data_) {
    if (byte >= 16) text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
    text += ',';
  }
  return text;
}

bool Packet::Equals(const Packet& other) const {
  if (size_ != other.size_) return false;
  if (size_ <= 0) return true;
  const auto n = static_cast<std::size_t>(size_);
  if (n > data_.size() || n > other.data_.size()) return false;
  return std::memcmp(data_.data(), other.data_.data(), n) == 0;
}

}  // namespace QNet
