// CRC-32. The default table is a compile-time constant; updates with it go through zlib's crc32_z,
// which processes several bytes per step and so is many times faster than the one-byte table loop
// (bundle files are checked whole at start-up). Other tables use the plain table loop:
//   hash = table[(hash ^ byte) & 0xFF] ^ (hash >> 8)
// zlib's crc32_z(c, ...) starts from ~c and inverts at the end, so the raw update from seed is
// ~crc32_z(~seed, ...), which keeps CalculateHash's contract (no final inversion) for any seed.

#include "foundation/crypto/crc32.h"

#include <zlib.h>

#include <stdexcept>

namespace Vantor::Update {

namespace {

constexpr Crc32Table BuildTable(std::uint32_t polynomial) {
  Crc32Table table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t entry = i;
    for (int bit = 0; bit < 8; ++bit) {
      entry = (entry & 1u) ? (entry >> 1) ^ polynomial : entry >> 1;
    }
    table[i] = entry;
  }
  return table;
}

constexpr Crc32Table kDefaultTable = BuildTable(Crc32::DefaultPolynomial);
static_assert(kDefaultTable[1] == 0x77073096u && kDefaultTable[255] == 0x2D02EF8Du);

void CheckRange(ByteView buffer, std::size_t start, std::size_t size) {
  if (start > buffer.size() || size > buffer.size() - start) {
    throw std::out_of_range("Crc32: the range leaves the buffer");
  }
}

std::uint32_t DefaultUpdate(std::uint32_t seed, const std::uint8_t* data, std::size_t size) noexcept {
  if (size == 0) return seed;
  return ~static_cast<std::uint32_t>(crc32_z(~seed & 0xFFFFFFFFul, data, size));
}

}  // namespace

const Crc32Table& Crc32::defaultTable() noexcept { return kDefaultTable; }

Crc32::Crc32() : Crc32(DefaultPolynomial, DefaultSeed) {}

Crc32::Crc32(std::uint32_t polynomial, std::uint32_t seed)
    : table_(InitializeTable(polynomial)), seed_(seed), hash_(seed) {}

void Crc32::Initialize() noexcept { hash_ = seed_; }

void Crc32::HashCore(ByteView buffer, std::size_t start, std::size_t length) {
  hash_ = CalculateHash(*table_, hash_, buffer, start, length);
}

std::array<std::uint8_t, 4> Crc32::HashFinal() noexcept {
  hashResult_ = ~hash_;
  hashBytes_ = {static_cast<std::uint8_t>(hashResult_ >> 24), static_cast<std::uint8_t>(hashResult_ >> 16),
                static_cast<std::uint8_t>(hashResult_ >> 8), static_cast<std::uint8_t>(hashResult_)};
  return hashBytes_;
}

std::uint32_t Crc32::Compute(ByteView buffer) noexcept { return Compute(DefaultSeed, buffer); }

std::uint32_t Crc32::Compute(std::uint32_t seed, ByteView buffer) noexcept {
  return ~DefaultUpdate(seed, buffer.data(), buffer.size());
}

std::uint32_t Crc32::Compute(std::uint32_t polynomial, std::uint32_t seed, ByteView buffer) {
  return ~CalculateHash(*InitializeTable(polynomial), seed, buffer, 0, buffer.size());
}

std::shared_ptr<const Crc32Table> Crc32::InitializeTable(std::uint32_t polynomial) {
  if (polynomial == DefaultPolynomial) {
    // A non-owning pointer to the constant table.
    return std::shared_ptr<const Crc32Table>(std::shared_ptr<const Crc32Table>{}, &kDefaultTable);
  }
  return std::make_shared<const Crc32Table>(BuildTable(polynomial));
}

std::uint32_t Crc32::CalculateHash(const Crc32Table& table, std::uint32_t seed, ByteView buffer,
                                   std::size_t start, std::size_t size) {
  CheckRange(buffer, start, size);
  const std::uint8_t* data = buffer.data() + start;
  if (&table == &kDefaultTable) return DefaultUpdate(seed, data, size);
  std::uint32_t hash = seed;
  for (std::size_t i = 0; i < size; ++i) {
    hash = table[(hash ^ data[i]) & 0xFFu] ^ (hash >> 8);
  }
  return hash;
}

}  // namespace Vantor::Update
