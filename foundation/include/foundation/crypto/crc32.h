#pragma once
// Crc32: the standard CRC-32 (reflected polynomial 0xEDB88320, start 0xFFFFFFFF, final inversion) with
// which bundle files are checked against the bundle index; the same value as zlib's and zip's.
//
// Two uses: the static Compute functions for a whole buffer, and an instance that hashes a stream in
// pieces (Initialize, HashCore per piece, HashFinal). Tables can be built for other polynomials.
// Threads: the static functions run on any thread (they share only the constant default table); an
// instance is for one thread at a time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "foundation/bytes.h"

namespace Vantor::Update {

using Crc32Table = std::array<std::uint32_t, 256>;

class Crc32 {
 public:
  static constexpr std::uint32_t DefaultPolynomial = 0xEDB88320u;
  static constexpr std::uint32_t DefaultSeed = 0xFFFFFFFFu;

  // The constant table of DefaultPolynomial (built at compile time).
  static const Crc32Table& defaultTable() noexcept;

  Crc32();
  Crc32(std::uint32_t polynomial, std::uint32_t seed);

  // Restarts the running value at the seed.
  void Initialize() noexcept;
  // Adds length bytes of buffer from start. Throws std::out_of_range when that range leaves buffer.
  void HashCore(ByteView buffer, std::size_t start, std::size_t length);
  // Ends the stream: the result is the running value inverted, returned most significant byte first
  // (and kept as Hash()). The running value is not reset; call Initialize for a new stream.
  std::array<std::uint8_t, 4> HashFinal() noexcept;
  int HashSize() const noexcept { return 32; }
  std::uint32_t GetHashResult() const noexcept { return hashResult_; }
  // The bytes of the last HashFinal (zeros before the first).
  const std::array<std::uint8_t, 4>& Hash() const noexcept { return hashBytes_; }

  // The CRC-32 of buffer with the default table: start seed (0xFFFFFFFF unless given), final inversion.
  static std::uint32_t Compute(ByteView buffer) noexcept;
  static std::uint32_t Compute(std::uint32_t seed, ByteView buffer) noexcept;
  static std::uint32_t Compute(std::uint32_t polynomial, std::uint32_t seed, ByteView buffer);

  // The table of polynomial: the default table itself for DefaultPolynomial, else a new one.
  static std::shared_ptr<const Crc32Table> InitializeTable(std::uint32_t polynomial);
  // The table-driven update of seed over size bytes of buffer from start, without final inversion.
  // Throws std::out_of_range when that range leaves buffer.
  static std::uint32_t CalculateHash(const Crc32Table& table, std::uint32_t seed, ByteView buffer,
                                     std::size_t start, std::size_t size);

 private:
  std::shared_ptr<const Crc32Table> table_;
  std::uint32_t seed_;
  std::uint32_t hash_;
  std::uint32_t hashResult_ = 0;
  std::array<std::uint8_t, 4> hashBytes_{};
};

}  // namespace Vantor::Update
