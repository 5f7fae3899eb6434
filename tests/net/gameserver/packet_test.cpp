// The packet codec: frame layout, typed big-endian reads and writes, and their bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/byte_array_reader.h"
#include "net/lua_packet.h"
#include "net/packet.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using QNet::Packet;

// Checks the codecs byte by byte: Packet, the LuaPacket wrapper around it, and the little-endian
// ByteArrayWriter and ByteArrayReader. An outgoing packet takes its type, then its writes, then
// Finish, after which FrameBytes yields length, type and payload; the length counts type and
// payload but not itself. The receiving side goes through Set, which takes a size, a buffer and
// the offset of the type, so a whole frame is passed with offset 4 and a buffer without the length
// field with offset 0. Reads then move one cursor, which starts behind the type.
Bytes FrameOf(const Packet& packet) {
  const auto frame = packet.FrameBytes();
  return Bytes(frame.begin(), frame.end());
}

// A received packet made of the type then the payload (no length field), as the receiver builds it.
Packet Received(const Bytes& typeAndPayload) {
  Packet packet;
  packet.Set(static_cast<int>(typeAndPayload.size()), typeAndPayload, 0);
  return packet;
}

TEST(PacketTest, NewPacketFinishedWithoutFieldsIsItsHeader) {
  Packet packet(12);
  // The size counts the type alone, while the cursor already stands behind both the length and the
  // type, at 4 + 4.
  EXPECT_EQ(packet.Size(), 4);
  EXPECT_EQ(packet.Offset(), 8);
  EXPECT_TRUE(packet.Storing());
  EXPECT_EQ(packet.GetBytes().size(), 4096u);
  packet.Finish();
  EXPECT_EQ(FrameOf(packet), (Bytes{0, 0, 0, 4, 0, 0, 0, 12}));
}

TEST(PacketTest, WritesAppendBigEndianFieldsAndGrowTheLength) {
  Packet packet(0x01020304);
  packet.WriteChar('A');
  packet.WriteByte(0xFE);
  packet.WriteShort(-2);
  packet.WriteUShort(0xABCD);
  packet.WriteInt(-5);
  packet.WriteUInt(0xDEADBEEF);
  packet.WriteString("abc");
  packet.WriteString("");
  packet.WriteBlock(Bytes{7, 8, 9});
  packet.WriteBytes(Bytes{1, 2});
  packet.Finish();
  // The length 34 is 4 for the type, 14 for the six numbers, 2 + 3 for "abc", 2 for the empty
  // string, 4 + 3 for the block and 2 for the raw bytes, which get no prefix.
  const Bytes expected = {0, 0, 0, 34,  1, 2, 3, 4,                   // length, type
                          'A', 0xFE, 0xFF, 0xFE, 0xAB, 0xCD,          // char, byte, short, ushort
                          0xFF, 0xFF, 0xFF, 0xFB, 0xDE, 0xAD, 0xBE, 0xEF,  // int, uint
                          0, 3, 'a', 'b', 'c', 0, 0,                  // "abc", ""
                          0, 0, 0, 3, 7, 8, 9, 1, 2};                 // block, raw bytes
  EXPECT_EQ(FrameOf(packet), expected);
  EXPECT_EQ(packet.Size(), 34);
}

TEST(PacketTest, ReceivedFrameReadsItsFieldsInOrder) {
  // Length field 9, type 7, payload 00 05 01 02 03.
  Packet packet = Received({0, 0, 0, 7, 0, 5, 1, 2, 3});
  EXPECT_EQ(packet.Type(), 7);
  EXPECT_EQ(packet.Size(), 9);
  EXPECT_FALSE(packet.Storing());
  EXPECT_EQ(packet.ReadShort(), 5);
  EXPECT_EQ(packet.ReadByte(), 1);
}

TEST(PacketTest, SignedAndUnsignedReadsOfTheSameBits) {
  // Each bit pattern appears twice in a row, once for the unsigned and once for the signed read:
  // FF FE is 65534 or -2.
  Packet packet = Received({0, 0, 0, 1, 0xFF, 0xFE, 0xFF, 0xFE, 0x80, 0, 0, 1, 0x80, 0, 0, 1});
  EXPECT_EQ(packet.ReadUShort(), 65534);
  EXPECT_EQ(packet.ReadShort(), -2);
  EXPECT_EQ(packet.ReadUInt(), 0x80000001u);
  EXPECT_EQ(packet.ReadInt(), INT32_MIN + 1);
}

TEST(PacketTest, WrittenFieldsReadBackThroughTheReceiver) {
  Packet out(99);
  out.WriteString("h\xC3\xA9llo");  // UTF-8 bytes pass through untouched
  out.WriteInt(123456);
  out.WriteBlock(Bytes{});
  out.WriteChar('z');
  out.Finish();
  const Bytes frame = FrameOf(out);
  Packet in;
  // Offset 4 skips the length field, and Size() leaves that field out too, so the two together end
  // exactly at the end of the frame.
  in.Set(out.Size(), frame, 4);
  EXPECT_EQ(in.Type(), 99);
  EXPECT_EQ(in.ReadString(), "h\xC3\xA9llo");
  EXPECT_EQ(in.ReadInt(), 123456);
  // A block of length 0 is present but empty, which differs from the nullopt given when no block
  // is left.
  EXPECT_EQ(in.ReadBlock(), Bytes{});
  EXPECT_EQ(in.ReadChar(), 'z');
  EXPECT_TRUE(out.Equals(out));
}

// Having no bytes left is not an error: numbers read as 0 and strings as empty. ReadChar gives the
// digit '0', not a zero byte, and blocks and non-zero byte counts give nullopt.
TEST(PacketTest, ReadsAtTheEndGiveTheirEmptyValues) {
  Packet packet = Received({0, 0, 0, 1});
  EXPECT_EQ(packet.ReadChar(), '0');
  EXPECT_EQ(packet.ReadByte(), 0);
  EXPECT_EQ(packet.ReadShort(), 0);
  EXPECT_EQ(packet.ReadUShort(), 0);
  EXPECT_EQ(packet.ReadInt(), 0);
  EXPECT_EQ(packet.ReadUInt(), 0u);
  EXPECT_EQ(packet.ReadString(), "");
  EXPECT_EQ(packet.ReadBlock(), std::nullopt);
  EXPECT_EQ(packet.ReadBytes(1), std::nullopt);
  EXPECT_EQ(packet.ReadBytes(0), Bytes{});
  // None of the reads above moved the cursor, which still stands right behind the type.
  EXPECT_EQ(packet.Offset(), 4);

  Packet event;  // an event packet has no data at all
  event.SetType(2);
  EXPECT_EQ(event.ReadInt(), 0);
  EXPECT_EQ(event.ReadChar(), '0');
  EXPECT_EQ(event.ReadString(), "");
}

// Unlike a read with nothing left, a read that finds some bytes but too few throws. The length
// prefixes of strings and blocks follow the same rule, and the cursor stays at 4, so the remaining
// bytes can still be read in another way.
TEST(PacketTest, NumberCutShortThrowsAndKeepsTheCursor) {
  struct Case {
    const char* name;
    Bytes tail;
    void (*read)(Packet&);
  };
  const Case cases[] = {
      {"short of 1 byte", {0xAA}, [](Packet& p) { p.ReadShort(); }},
      {"ushort of 1 byte", {0xAA}, [](Packet& p) { p.ReadUShort(); }},
      {"int of 3 bytes", {1, 2, 3}, [](Packet& p) { p.ReadInt(); }},
      {"uint of 2 bytes", {1, 2}, [](Packet& p) { p.ReadUInt(); }},
      {"string length of 1 byte", {9}, [](Packet& p) { p.ReadString(); }},
      {"block length of 3 bytes", {0, 0, 1}, [](Packet& p) { p.ReadBlock(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = {0, 0, 0, 1};
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    Packet packet = Received(bytes);
    EXPECT_THROW(c.read(packet), std::invalid_argument);
    EXPECT_EQ(packet.Offset(), 4);
  }
}

// The prefix claims 9 bytes where 2 are left. The cursor moves from 4 to 6, past the prefix only,
// so the next read returns the first byte of the text.
TEST(PacketTest, StringRunningPastTheEndIsEmptyAndConsumesItsLength) {
  Packet packet = Received({0, 0, 0, 1, 0, 9, 'a', 'b'});
  EXPECT_EQ(packet.ReadString(), "");
  EXPECT_EQ(packet.Offset(), 6);
  EXPECT_EQ(packet.ReadByte(), 'a');
}

// Lengths are taken as signed, so FF FF FF FF is -1. With 2 bytes behind the prefix, 3 is the
// smallest positive length that must be refused.
TEST(PacketTest, ByteAndBlockReadsRefuseNegativeAndOverlongLengths) {
  struct Case {
    const char* name;
    Bytes blockLength;  // the block's 4-byte length field
  };
  const Case cases[] = {
      {"negative", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"most negative", {0x80, 0, 0, 0}},
      {"one past the end", {0, 0, 0, 3}},
      {"largest int", {0x7F, 0xFF, 0xFF, 0xFF}},  // offset + length must not wrap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes = {0, 0, 0, 1};
    bytes.insert(bytes.end(), c.blockLength.begin(), c.blockLength.end());
    bytes.insert(bytes.end(), {1, 2});
    Packet packet = Received(bytes);
    EXPECT_EQ(packet.ReadBlock(), std::nullopt);
    EXPECT_EQ(packet.Offset(), 8);  // the length stays consumed, the bytes do not
    EXPECT_EQ(packet.ReadBytes(-1), std::nullopt);
    EXPECT_EQ(packet.ReadBytes(INT_MAX), std::nullopt);
    EXPECT_EQ(packet.ReadBytes(INT_MIN), std::nullopt);
    EXPECT_EQ(packet.Offset(), 8);
    // Exactly the remaining bytes are still granted, so the bound is inclusive and the refusals
    // above did no harm.
    EXPECT_EQ(packet.ReadBytes(2), (Bytes{1, 2}));
  }
}

// With 6 bytes in the buffer, size 7 is too long, size 4 at offset 3 would end at 7, and size 3
// cannot hold the type. The INT_MAX pair would overflow an int if simply added. Size 4 at offset 2
// ends exactly at 6 and is accepted.
TEST(PacketTest, SetRefusesSizesOutsideTheBuffer) {
  const Bytes buffer = {0, 0, 0, 5, 1, 2};
  Packet packet;
  EXPECT_THROW(packet.Set(7, buffer, 0), std::out_of_range);
  EXPECT_THROW(packet.Set(4, buffer, 3), std::out_of_range);
  EXPECT_THROW(packet.Set(3, buffer, 0), std::out_of_range);
  EXPECT_THROW(packet.Set(4, buffer, -1), std::out_of_range);
  EXPECT_THROW(packet.Set(INT_MAX, buffer, INT_MAX), std::out_of_range);
  packet.Set(4, buffer, 2);
  EXPECT_EQ(packet.Type(), 0x00050102);
}

TEST(PacketTest, PacketWrittenInPlaceReadsLikeOneSetFromABuffer) {
  // A packet that held a longer frame before (a reused one) takes exactly the new size.
  Packet packet;
  packet.Set(10, Bytes{0, 0, 0, 9, 1, 2, 3, 4, 5, 6}, 0);
  const Bytes frame = {0, 0, 0, 7, 0x12, 0x34};
  // SetWritten lends the packet's own buffer to the callback and passes on its result, so the type
  // can be read only after the callback has filled the bytes.
  ASSERT_TRUE(packet.SetWritten(6, [&](std::span<std::uint8_t> bytes) {
    EXPECT_EQ(bytes.size(), 6u);
    std::copy(frame.begin(), frame.end(), bytes.begin());
    return true;
  }));
  EXPECT_EQ(packet.Type(), 7);
  EXPECT_EQ(packet.Size(), 6);
  EXPECT_FALSE(packet.Storing());
  EXPECT_EQ(packet.ReadShort(), 0x1234);
  EXPECT_EQ(packet.ReadInt(), 0);  // at the end

  // A write that fails (the stream ended inside the frame) leaves no half packet.
  EXPECT_FALSE(packet.SetWritten(6, [](std::span<std::uint8_t> bytes) {
    bytes[3] = 7;
    return false;
  }));
  // The callback had already stored a 7 in the type's last byte, so a type of 0 shows that the
  // failed write was discarded.
  EXPECT_EQ(packet.Type(), 0);
  EXPECT_EQ(packet.Size(), 0);
  EXPECT_TRUE(packet.GetBytes().empty());
  // Three bytes cannot hold the type, so the size is refused even though this callback would
  // report success.
  EXPECT_THROW(packet.SetWritten(3, [](std::span<std::uint8_t>) { return true; }), std::out_of_range);
}

// The buffer of 4096 less the 8 header bytes leaves 4088 for the payload. After 4086 bytes an int
// is refused whole, yet a short still fits and brings the size to 4 + 4088 = 4092. One more byte
// is too many, and the finished frame fills the buffer.
TEST(PacketTest, WriteThatDoesNotFitThrowsAndWritesNothingOfThatField) {
  Packet packet(5);
  packet.WriteBytes(Bytes(4086, 0x11));  // 2 bytes of room left
  EXPECT_THROW(packet.WriteInt(1), std::out_of_range);
  EXPECT_EQ(packet.Size(), 4 + 4086);
  packet.WriteShort(7);
  EXPECT_EQ(packet.Size(), 4092);
  EXPECT_THROW(packet.WriteByte(1), std::out_of_range);
  packet.Finish();
  EXPECT_EQ(packet.FrameBytes().size(), 4096u);
}

// Prefix and content are checked for room separately. Of the 8 bytes left the string's prefix
// takes 2, and its 10 characters do not fit in the other 6. The block's prefix then takes 4 of
// those 6, and its content fails in turn, so a caller that catches the exception holds a packet
// with both prefixes in it.
TEST(PacketTest, StringOrBlockThatDoesNotFitKeepsItsLengthPrefix) {
  Packet packet(5);
  packet.WriteBytes(Bytes(4080, 0));  // 8 bytes of room left
  EXPECT_THROW(packet.WriteString("0123456789"), std::out_of_range);
  EXPECT_EQ(packet.Size(), 4 + 4080 + 2);
  EXPECT_THROW(packet.WriteBlock(Bytes(10, 0)), std::out_of_range);
  EXPECT_EQ(packet.Size(), 4 + 4080 + 2 + 4);
}

// The 2-byte prefix can count only to 65535. A longer string is dropped without an exception or a
// prefix, unlike one that merely lacks room in the buffer.
TEST(PacketTest, StringOf65536BytesIsNotWrittenAtAll) {
  Packet packet(5);
  packet.WriteString(std::string(65536, 'x'));
  EXPECT_EQ(packet.Size(), 4);
}

// Only a packet that is storing accepts writes; on the others writes and Finish do nothing and
// raise no error. The size stays 5, the type and one payload byte.
TEST(PacketTest, WritesToReceivedAndEventPacketsAreIgnored) {
  Packet packet = Received({0, 0, 0, 1, 9});
  packet.WriteInt(5);
  packet.WriteString("abc");
  packet.Finish();
  EXPECT_EQ(packet.Size(), 5);
  EXPECT_TRUE(packet.FrameBytes().empty());
  Packet event;
  event.WriteByte(1);
  EXPECT_TRUE(event.GetBytes().empty());
}

TEST(PacketTest, ToStringAndEquals) {
  Packet packet = Received({0, 0, 0, 0x0C, 0xAB, 0x05});
  // Each byte is printed as lower-case hex without a leading zero, and a comma follows the last
  // one too.
  EXPECT_EQ(packet.ToString(), "0,0,0,c,ab,5,");
  EXPECT_TRUE(packet.Equals(Received({0, 0, 0, 0x0C, 0xAB, 0x05})));
  EXPECT_FALSE(packet.Equals(Received({0, 0, 0, 0x0C, 0xAB, 0x06})));
  EXPECT_FALSE(packet.Equals(Received({0, 0, 0, 0x0C, 0xAB})));
  EXPECT_TRUE(Packet().Equals(Packet()));
  EXPECT_EQ(Packet(1).ToString().size(), 2u * 4096u);  // an unfinished buffer: 4096 times "0,"
}

TEST(LuaPacketTest, ForwardsToItsPacket) {
  QNet::LuaPacket out(300);
  out.WriteString("name");
  out.WriteUShort(65535);
  // Finish is called on the wrapped packet, which Data() exposes, before its frame is taken.
  out.Data().Finish();
  EXPECT_EQ(out.Type(), 300);
  const Bytes frame = FrameOf(out.Data());
  Packet received;
  received.Set(out.Data().Size(), frame, 4);
  QNet::LuaPacket in(std::move(received));
  EXPECT_EQ(in.Type(), 300);
  EXPECT_EQ(in.ReadString(), "name");
  // The 65535 written as unsigned has the bits FF FF, which read as -1 when signed.
  EXPECT_EQ(in.ReadShort(), -1);
  EXPECT_EQ(in.ReadInt(), 0);
}

TEST(ByteArrayTest, LittleEndianRoundTrip) {
  QNet::ByteArrayWriter writer;
  writer.WriteByte(0x80);
  writer.WriteShort(-2);
  writer.WriteInt(0x01020304);
  writer.WriteFloat(1.5f);
  writer.WriteUTF("d\xC3\xA9j\xC3\xA0");  // non-ASCII: the length counts UTF-8 bytes
  writer.WriteBytes(Bytes{9, 9});
  const Bytes bytes = writer.Finish();
  // The low byte comes first, the reverse of Packet: -2 is FE FF and 0x01020304 is 4, 3, 2, 1.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 7), (Bytes{0x80, 0xFE, 0xFF, 4, 3, 2, 1}));
  QNet::ByteArrayReader reader(bytes);
  EXPECT_EQ(reader.ReadByte(), 0x80);
  EXPECT_EQ(reader.ReadShort(), -2);
  EXPECT_EQ(reader.ReadInt(), 0x01020304);
  EXPECT_EQ(reader.ReadFloat(), 1.5f);
  EXPECT_EQ(reader.ReadUTF(), "d\xC3\xA9j\xC3\xA0");
  EXPECT_EQ(reader.ReadBytes(2), (Bytes{9, 9}));
  EXPECT_EQ(reader.Remaining(), 0u);
  // The first Finish handed the bytes over and left the writer empty.
  EXPECT_TRUE(writer.Finish().empty());
}

TEST(ByteArrayTest, ReadsPastTheEndThrowAndKeepTheIndex) {
  const Bytes bytes = {5, 0, 'a', 'b', 1};  // a text claiming 5 bytes with 3 left
  QNet::ByteArrayReader reader(bytes);
  EXPECT_THROW(reader.ReadUTF(), std::out_of_range);
  // The two length bytes are given back as well, unlike Packet::ReadString, which keeps its prefix
  // consumed.
  EXPECT_EQ(reader.Index(), 0u);
  EXPECT_THROW(reader.ReadBytes(-1), std::out_of_range);
  EXPECT_THROW(reader.ReadBytes(6), std::out_of_range);
  // The same bytes 05 00 61 62, read again from index 0 as one little-endian number. One byte
  // remains, too few for the short below but still there for ReadByte.
  EXPECT_EQ(reader.ReadInt(), 0x62610005);
  EXPECT_THROW(reader.ReadShort(), std::out_of_range);
  EXPECT_EQ(reader.ReadByte(), 1);
  EXPECT_THROW(reader.ReadByte(), std::out_of_range);
  EXPECT_THROW(QNet::ByteArrayReader(bytes, 6), std::out_of_range);
}

}  // namespace
