// LuaPacket as scripts see it (lua_packet.h holds its code). What only scripts need (number
// truncation) lives in the lambdas here.

#include "net/lua_packet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace QNet {

namespace {

// Script numbers are written with the field's width, wrapping as a cast would (65535 as a short is -1),
// so that scripts need not care about signedness.
template <class T>
T Wrap(std::int64_t value) {
  return static_cast<T>(static_cast<std::uint64_t>(value));
}

}  // namespace

void RegisterLuaPacket() {
  using Bytes = std::vector<std::uint8_t>;
  engine::ClassBuilder<LuaPacket>("LuaPacket")
      .Constructor([](int packetType) { return std::make_shared<LuaPacket>(packetType); })
      .Method("Type", &LuaPacket::Type)
      // A char reads as its code (0 to 255); at the end of the data that is 48, the character "0".
      .Method("ReadChar", [](LuaPacket& p) { return static_cast<int>(static_cast<unsigned char>(p.ReadChar())); })
      .Method("ReadByte", &LuaPacket::ReadByte)
      .Method("ReadShort", &LuaPacket::ReadShort)
      .Method("ReadUShort", &LuaPacket::ReadUShort)
      .Method("ReadInt", &LuaPacket::ReadInt)
      .Method("ReadUInt", &LuaPacket::ReadUInt)
      .Method("ReadString", &LuaPacket::ReadString)
      .Method("ReadBlock", &LuaPacket::ReadBlock)
      .Method("WriteChar", [](LuaPacket& p, std::int64_t c) { p.WriteChar(Wrap<char>(c)); })
      .Method("WriteByte", [](LuaPacket& p, std::int64_t v) { p.WriteByte(Wrap<std::uint8_t>(v)); })
      .Method("WriteShort", [](LuaPacket& p, std::int64_t v) { p.WriteShort(Wrap<std::int16_t>(v)); })
      .Method("WriteUShort", [](LuaPacket& p, std::int64_t v) { p.WriteUShort(Wrap<std::uint16_t>(v)); })
      .Method("WriteInt", [](LuaPacket& p, std::int64_t v) { p.WriteInt(Wrap<std::int32_t>(v)); })
      .Method("WriteUInt", [](LuaPacket& p, std::int64_t v) { p.WriteUInt(Wrap<std::uint32_t>(v)); })
      .Method("WriteString", [](LuaPacket& p, const std::string& v) { p.WriteString(v); })
      .Method("WriteBlock", [](LuaPacket& p, const Bytes& v) { p.WriteBlock(v); });
}

}  // namespace QNet
