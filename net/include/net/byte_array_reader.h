#pragma once
// QNet::ByteArrayReader and QNet::ByteArrayWriter: a small little-endian pair beside the packet codec
// (unlike Packet, which is big-endian). The reader walks a byte array from an index; the writer appends
// the same forms to a growing byte list.
//
// Strings ("UTF"): a 16-bit little-endian length, the number of UTF-8 bytes, then those bytes.
// Reads that run past the end throw std::out_of_range and leave the cursor where it was.
// Thread: plain values; one thread at a time. The reader does not own its bytes: they must outlive it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace QNet {

class ByteArrayReader {
 public:
  // Throws std::out_of_range when index lies past the end of bytes.
  explicit ByteArrayReader(std::span<const std::uint8_t> bytes, std::size_t index = 0);

  std::uint8_t ReadByte();
  std::int16_t ReadShort();
  std::int32_t ReadInt();
  float ReadFloat();
  std::vector<std::uint8_t> ReadBytes(int num);  // a negative num throws std::out_of_range
  std::string ReadUTF();

  std::size_t Index() const { return index_; }
  std::size_t Remaining() const { return bytes_.size() - index_; }

 private:
  const std::uint8_t* Take(std::size_t n, const char* what);

  std::span<const std::uint8_t> bytes_;
  std::size_t index_;
};

class ByteArrayWriter {
 public:
  void WriteByte(std::uint8_t value);
  void WriteShort(std::int16_t value);
  void WriteInt(std::int32_t value);
  void WriteFloat(float value);
  void WriteBytes(std::span<const std::uint8_t> bytes);
  // Throws std::length_error for a text of 65536 UTF-8 bytes or more (its length would not fit).
  void WriteUTF(std::string_view text);

  // The bytes written so far (the writer is left empty).
  std::vector<std::uint8_t> Finish();

 private:
  void AppendLittleEndian(std::uint32_t value, int byteCount);

  std::vector<std::uint8_t> bytes_;
};

}  // namespace QNet
