#pragma once
// Packet types that mean something to the connection itself (docs/protocol.md lists them with their
// directions). Every other type belongs to the scripts.

#include <cstdint>

namespace QNet {

enum PacketType : std::int32_t {
  kSeedPacket = 0,  // server to client, first frame: payload starts with the 32-bit coder seed
  // Connection events: empty packets that reach the scripts in order with the data.
  kEventConnected = 1,       // handshake done
  kEventClosed = 2,          // connection closed or lost
  kEventReconnecting = 3,    // a reconnect started
  kEventConnectFailed = 4,   // connect or handshake failed or timed out
  kPingPacket = 12,          // both ways; empty
  kSyncBarrierPacket = 159043482,  // 0x097ACF9A, both ways: sent starts the barrier, received ends it
};

// Frame length bounds (the length field counts the type and the payload).
inline constexpr std::int32_t kMinFrameLength = 4;
inline constexpr std::int32_t kMaxFrameLength = 262143;  // 262144 (256 KiB) and more is a broken stream

}  // namespace QNet
