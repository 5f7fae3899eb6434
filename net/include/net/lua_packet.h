#pragma once
// QNet::LuaPacket: the scripts' view of a packet. Every received packet and every connection event
// reaches the script handler as one, and scripts build outgoing packets with LuaPacket(type) and hand
// them to KorNet::Send. Scripts see the constructor, Type() and the typed reads and writes; raw bytes,
// Finish and the Packet itself (Data()) stay on the C++ side (the connection finishes a packet when it
// sends it).
//
// Thread: a plain value; main thread in practice (it lives in the script state).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/packet.h"

namespace QNet {

class LuaPacket {
 public:
  explicit LuaPacket(Packet packet) : packet_(std::move(packet)) {}
  explicit LuaPacket(int packetType) : packet_(packetType) {}

  Packet& Data() { return packet_; }
  const Packet& Data() const { return packet_; }

  int Type() const { return packet_.Type(); }

  char ReadChar() { return packet_.ReadChar(); }
  std::uint8_t ReadByte() { return packet_.ReadByte(); }
  std::int16_t ReadShort() { return packet_.ReadShort(); }
  std::uint16_t ReadUShort() { return packet_.ReadUShort(); }
  std::int32_t ReadInt() { return packet_.ReadInt(); }
  std::uint32_t ReadUInt() { return packet_.ReadUInt(); }
  std::string ReadString() { return packet_.ReadString(); }
  std::optional<std::vector<std::uint8_t>> ReadBlock() { return packet_.ReadBlock(); }

  void WriteChar(char value) { packet_.WriteChar(value); }
  void WriteByte(std::uint8_t value) { packet_.WriteByte(value); }
  void WriteShort(std::int16_t value) { packet_.WriteShort(value); }
  void WriteUShort(std::uint16_t value) { packet_.WriteUShort(value); }
  void WriteInt(std::int32_t value) { packet_.WriteInt(value); }
  void WriteUInt(std::uint32_t value) { packet_.WriteUInt(value); }
  void WriteString(std::string_view value) { packet_.WriteString(value); }
  void WriteBlock(std::span<const std::uint8_t> bytes) { packet_.WriteBlock(bytes); }

 private:
  Packet packet_;
};

}  // namespace QNet
