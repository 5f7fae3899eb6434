#pragma once
// engine::BundleFile: one content bundle file, parsed and checked, with no engine objects made yet.
// It is what the bundle reader opens (on any thread) before the main thread turns entries into
// assets, and what tools read to learn a bundle's name, dependencies and assets.
//
// Container layout (little-endian; described in full in docs/content.md):
//   header, 24 bytes: magic "VNTB" | u16 format version (1) | u16 flags (0)
//                     | u32 table size | u32 CRC-32 of the table | u64 data size
//   table:  text bundle name | u32 dependency count, text each
//           | u32 asset count, then per asset: u8 type tag, text name, u64 offset, u64 size, u32 CRC-32
//   data:   the asset payloads; each entry's offset counts from the start of the data section
// (text = u32 length + UTF-8 bytes.)
//
// Checks on open: the header is complete, the magic and version are ours, the flags are 0, the table
// is complete and its CRC matches, every field of it parses inside the table, every asset type tag is
// known, every asset's byte range lies inside the data section, and the file holds exactly the data
// section it announces (a shorter file is reported as truncated, a longer one as damaged). Payload()
// checks the asset's CRC-32 as it hands the bytes out. Every failure throws ContentError.
//
// Thread: an immutable value once built; any thread. The bytes are shared, so copies are cheap.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/asset_type.h"

namespace engine {

namespace bundle_format {
inline constexpr char kMagic[4] = {'V', 'N', 'T', 'B'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 24;
}  // namespace bundle_format

struct BundleEntry {
  AssetType type = AssetType::Any;
  std::string name;
  std::uint64_t offset = 0;  // from the start of the data section
  std::uint64_t size = 0;
  std::uint32_t crc32 = 0;
};

class BundleFile {
 public:
  // Reads and checks the whole file. `source` in errors is the path.
  static BundleFile FromFile(const std::filesystem::path& path);
  // Checks bytes already in memory; `source` names them in errors.
  static BundleFile FromBytes(std::vector<std::uint8_t> bytes, std::string source = "<bytes>");

  const std::string& Source() const { return source_; }
  const std::string& Name() const { return name_; }
  const std::vector<std::string>& Dependencies() const { return dependencies_; }
  const std::vector<BundleEntry>& Entries() const { return entries_; }
  std::size_t FileSize() const { return bytes_->size(); }

  // The first entry whose name equals `name` ignoring ASCII case and whose kind matches `type`
  // (AssetType::Any matches every kind); nullptr when there is none.
  const BundleEntry* Find(std::string_view name, AssetType type = AssetType::Any) const;

  // The payload of an entry of this file, after checking its CRC-32 (ContentError on a mismatch).
  // The span stays valid while any copy of this BundleFile lives.
  std::span<const std::uint8_t> Payload(const BundleEntry& entry) const;

 private:
  BundleFile() = default;
  void Parse();

  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::string source_;
  std::string name_;
  std::vector<std::string> dependencies_;
  std::vector<BundleEntry> entries_;
  std::size_t dataStart_ = 0;
};

// Lower-cases ASCII letters only; content names compare this way.
bool ContentNameEquals(std::string_view a, std::string_view b);

}  // namespace engine
