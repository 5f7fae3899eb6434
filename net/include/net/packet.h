#pragma once
// QNet::Packet: one frame of the game-server protocol (see docs/protocol.md).
//
// Frame on the wire: a 4-byte big-endian length (type plus payload), a 4-byte big-endian type, then the
// payload of typed big-endian fields.
//
// A packet is one of three kinds:
// - outgoing (Packet(type)): a BufferSize buffer holding the whole frame from byte 0; writes append
//   fields at the cursor and Finish() fills in the header. Reads work too (they walk the buffer).
// - received (Packet() then Set(...)): exactly Size() bytes, the type followed by the payload (no length
//   field); the cursor starts at the first payload byte. Writes are ignored.
// - event (Packet() alone): no data; the connection sets the type. Reads give their end-of-data values.
//
// Reads never look past the data: at the end they give 0, '0', "" or nothing; a 2- or 4-byte number that
// starts inside the data but does not fit throws std::invalid_argument and leaves the cursor. Writes that
// do not fit the buffer throw std::out_of_range and write nothing of that field.
//
// Thread: a packet is a plain value; one thread at a time.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QNet {

class Packet {
 public:
  static constexpr int BufferSize = 4096;
  static constexpr int HeaderSize = 8;  // length field plus type

  // An event packet: no data, type 0 until SetType.
  Packet() = default;
  // An outgoing packet of that type: size 4, cursor at the first payload byte.
  explicit Packet(int packetType);

  // Makes this a received packet from packetSize bytes of buffer at start (the type then the payload).
  // Throws std::out_of_range when packetSize is below 4 or the bytes are not all inside buffer.
  void Set(int packetSize, std::span<const std::uint8_t> buffer, int start);
  // Makes this a received packet of packetSize bytes (the type then the payload) that write(bytes)
  // fills in place, so that the bytes need no buffer of their own on the way. When write returns
  // false the packet is left an event packet of type 0. Throws std::out_of_range when packetSize is
  // below 4.
  template <class Write>
  bool SetWritten(int packetSize, Write&& write) {
    if (packetSize < 4) ThrowTooShort(packetSize);
    data_.resize(static_cast<std::size_t>(packetSize));
    if (!write(std::span<std::uint8_t>(data_))) {
      *this = Packet();
      return false;
    }
    TakeReceived(packetSize);
    return true;
  }

  int Type() const { return type_; }
  void SetType(int newType) { type_ = newType; }  // the header bytes change only at Finish
  // Outgoing: the frame's length field (4 plus the payload written). Received: the length as received.
  int Size() const { return size_; }
  void SetSize(int newSize) { size_ = newSize; }
  bool Storing() const { return storing_; }
  void SetStoring(bool storing) { storing_ = storing; }
  int Offset() const { return offset_; }

  // The buffer itself (see the kinds above).
  std::span<std::uint8_t> GetBytes() { return data_; }
  std::span<const std::uint8_t> GetBytes() const { return data_; }

  // Outgoing only: writes the length and type into bytes 0-7. Otherwise does nothing.
  void Finish();
  // Outgoing only: the frame to transmit (bytes 0 to Size() + 3), or empty when Size() is not a
  // length that fits the buffer.
  std::span<const std::uint8_t> FrameBytes() const;

  char ReadChar();  // '0' at the end of the data
  std::uint8_t ReadByte();
  std::int16_t ReadShort();
  std::uint16_t ReadUShort();
  std::int32_t ReadInt();
  std::uint32_t ReadUInt();
  // A 16-bit unsigned length then that many bytes (UTF-8, passed through as bytes). A length that runs
  // past the end gives "" with the 2 length bytes consumed.
  std::string ReadString();
  // The next len bytes, or nothing (and nothing consumed) for a negative len or one that runs past the end.
  std::optional<std::vector<std::uint8_t>> ReadBytes(int len);
  // A 4-byte signed length then that many bytes; nothing at the end of the data or when it does not fit.
  std::optional<std::vector<std::uint8_t>> ReadBlock();

  void WriteChar(char value);
  void WriteByte(std::uint8_t value);
  void WriteShort(std::int16_t value);
  void WriteUShort(std::uint16_t value);
  void WriteInt(std::int32_t value);
  void WriteUInt(std::uint32_t value);
  // A value of 65536 UTF-8 bytes or more is not written at all.
  void WriteString(std::string_view value);
  void WriteBytes(std::span<const std::uint8_t> bytes);  // raw, no length
  void WriteBlock(std::span<const std::uint8_t> bytes);  // 4-byte length, then the bytes

  // Every byte of the data in lower-case hexadecimal without leading zeros, each followed by ",".
  std::string ToString() const;
  // Equal sizes and equal first Size() bytes (true for two sizes of 0 or less).
  bool Equals(const Packet& other) const;

 private:
  // Bytes from the cursor to the end of the data (0 when the cursor is at or past the end).
  std::size_t Remaining() const;
  // Takes n bytes for a number: nullptr at the end of the data; throws when only part of it is there.
  const std::uint8_t* TakeNumber(std::size_t n);
  void Append(const void* bytes, std::size_t n);
  [[noreturn]] static void ThrowTooShort(int packetSize);
  // Sets the received state for packetSize bytes already in data_.
  void TakeReceived(int packetSize);

  std::vector<std::uint8_t> data_;
  int size_ = 0;
  int type_ = 0;
  int offset_ = 0;
  bool storing_ = false;
};

}  // namespace QNet
