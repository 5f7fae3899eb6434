#pragma once
// The game-server stream coder: a keystream, seeded by the 32-bit seed of the server's first packet,
// XORed over every byte of the stream after that packet. Each direction has its own keystream and
// position, so one Encoder serves one connection: two connections never share coder state.
//
// Design: each direction runs SplitMix64 from (seed in both 32-bit halves) XOR a direction key; every
// step yields 8 keystream bytes, lowest byte first. Coding is position-based, so a frame may be coded in
// any number of calls (the receiver decodes the 4 length bytes, then the body) as long as the calls
// cover the stream in order. docs/protocol.md gives the algorithm and test vectors for servers.
//
// This hides the stream from casual inspection only: the seed travels in the clear.
//
// Thread: Encode (send direction) and Decode (receive direction) touch separate state, so one thread may
// encode while another decodes; each direction itself is for one thread at a time.

#include <cstdint>
#include <span>

namespace QNet {

// One direction of the coder.
class StreamCoder {
 public:
  static constexpr std::uint64_t kClientToServerKey = 0x636C69656E742D3EULL;  // "client->"
  static constexpr std::uint64_t kServerToClientKey = 0x7365727665722D3EULL;  // "server->"

  StreamCoder(std::uint32_t seed, std::uint64_t directionKey);

  // Codes the bytes in place; coding twice from the same position gives the bytes back.
  void Apply(std::span<std::uint8_t> bytes);
  // Codes `from` into `to` (the same size; they may be the same bytes): a copy and a coding pass in one.
  void ApplyInto(std::span<const std::uint8_t> from, std::span<std::uint8_t> to);

 private:
  std::uint64_t NextBlock();
  void Code(const std::uint8_t* from, std::uint8_t* to, std::size_t n);

  std::uint64_t state_;
  std::uint64_t block_ = 0;
  unsigned used_ = 8;  // keystream bytes of block_ already spent
};

enum class CoderRole { Client, Server };

// The coder of one connection: Encode for what this side writes, Decode for what it reads.
class Encoder {
 public:
  explicit Encoder(std::uint32_t seed, CoderRole role = CoderRole::Client);

  void Encode(std::span<std::uint8_t> bytes) { send_.Apply(bytes); }
  void Decode(std::span<std::uint8_t> bytes) { receive_.Apply(bytes); }
  // The same, writing the coded bytes to `to` (as large as `from`) and leaving `from` as it was.
  void EncodeInto(std::span<const std::uint8_t> from, std::span<std::uint8_t> to) { send_.ApplyInto(from, to); }
  void DecodeInto(std::span<const std::uint8_t> from, std::span<std::uint8_t> to) { receive_.ApplyInto(from, to); }

  std::uint32_t Seed() const { return seed_; }

 private:
  std::uint32_t seed_;
  StreamCoder send_;
  StreamCoder receive_;
};

}  // namespace QNet
