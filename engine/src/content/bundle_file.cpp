// Parsing of the container. Everything is checked here, at the edge: past Parse() an entry's range
// is known to lie inside the data section and its type tag to be known, so Payload() only has the
// CRC left to check.
#include "engine/content/bundle_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "byte_reader.h"
#include "crc32.h"
#include "engine/content/content_error.h"

namespace engine {

using content_detail::ByteReader;
using content_detail::Crc32;

// Folds only ASCII A to Z, independent of locale; other bytes, including those of UTF-8 sequences,
// must match exactly. "Hero" equals "hERO".
bool ContentNameEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

BundleFile BundleFile::FromFile(const std::filesystem::path& path) {
  std::string source = path.string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(source, std::string("cannot open bundle: ") + std::strerror(errno));
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  // tellg reports failure as -1, which must be caught before the cast to an unsigned size.
  if (size < 0) throw ContentError(source, "cannot read bundle size");
  in.seekg(0, std::ios::beg);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // An empty file skips the read and is refused by Parse as a truncated header.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    throw ContentError(source, "cannot read bundle: read stopped early");
  }
  return FromBytes(std::move(bytes), std::move(source));
}

BundleFile BundleFile::FromBytes(std::vector<std::uint8_t> bytes, std::string source) {
  BundleFile file;
  // The bytes sit behind a shared pointer to const, so copies of a BundleFile share one buffer,
  // and spans into it stay valid when the BundleFile is moved.
  file.bytes_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  file.source_ = std::move(source);
  file.Parse();
  return file;
}

void BundleFile::Parse() {
  std::span<const std::uint8_t> all(*bytes_);
  // The view is capped at the bytes present because first() with a larger count is undefined; the
  // length is checked before anything is read through it.
  ByteReader header(all.first(std::min(all.size(), bundle_format::kHeaderSize)), source_);
  if (all.size() < bundle_format::kHeaderSize) {
    throw ContentError(source_, "truncated header (" + std::to_string(all.size()) + " of " +
                                    std::to_string(bundle_format::kHeaderSize) + " bytes)");
  }
  if (std::memcmp(all.data(), bundle_format::kMagic, 4) != 0) {
    throw ContentError(source_, "not a content bundle (bad magic)", 0);
  }
  // Steps over the magic compared above, so that the following reads line up with the fields in
  // the order BundleWriter::Build writes them.
  header.Take(4, "magic");
  std::uint16_t version = header.U16("format version");
  if (version != bundle_format::kVersion) {
    throw ContentError(source_, "unsupported format version " + std::to_string(version), 4);
  }
  if (std::uint16_t flags = header.U16("flags"); flags != 0) {
    throw ContentError(source_, "unknown flags " + std::to_string(flags), 6);
  }
  std::uint32_t tableSize = header.U32("table size");
  std::uint32_t tableCrc = header.U32("table CRC");
  std::uint64_t dataSize = header.U64("data size");

  std::size_t afterHeader = all.size() - bundle_format::kHeaderSize;
  // Compared with the bytes left after the header, so the subspan below cannot run past the end of
  // the file.
  if (tableSize > afterHeader) {
    throw ContentError(source_, "truncated table (" + std::to_string(afterHeader) + " of " +
                                    std::to_string(tableSize) + " bytes)");
  }
  auto table = all.subspan(bundle_format::kHeaderSize, tableSize);
  // The table is verified before it is parsed, so accidental damage is reported as such and not as
  // some odd field value.
  if (Crc32(table) != tableCrc) {
    throw ContentError(source_, "damaged table (CRC mismatch)", bundle_format::kHeaderSize);
  }
  // Entry offsets count from here, not from the start of the file.
  dataStart_ = bundle_format::kHeaderSize + tableSize;
  std::uint64_t dataHeld = all.size() - dataStart_;
  if (dataHeld < dataSize) {
    throw ContentError(source_, "truncated (data section holds " + std::to_string(dataHeld) +
                                    " of " + std::to_string(dataSize) + " bytes)");
  }
  // The data section must fill the rest of the file exactly. If the header says 100 bytes and 103
  // follow the table, the error reports 3 stray bytes, at the position just after the declared
  // data.
  if (dataHeld > dataSize) {
    throw ContentError(source_,
                       "damaged (" + std::to_string(dataHeld - dataSize) +
                           " stray bytes after the data section)",
                       dataStart_ + dataSize);
  }

  // The reader is given the table's position in the file, so that offsets in its errors count from
  // the start of the file.
  ByteReader r(table, source_, bundle_format::kHeaderSize);
  name_ = std::string(r.Str("bundle name"));
  // A dependency takes at least 4 bytes, the length in front of its name.
  std::uint32_t depCount = r.Count("dependency", 4);
  dependencies_.reserve(depCount);
  for (std::uint32_t i = 0; i < depCount; ++i) dependencies_.emplace_back(r.Str("dependency name"));
  // type, name length, offset, size, CRC
  std::uint32_t assetCount = r.Count("asset", 1 + 4 + 8 + 8 + 4);
  entries_.reserve(assetCount);
  for (std::uint32_t i = 0; i < assetCount; ++i) {
    // Taken before any field is read, so that both failures below point at the start of the entry
    // and not at the field reached.
    std::uint64_t entryAt = r.AbsoluteOffset();
    BundleEntry entry;
    std::uint8_t tag = r.U8("asset type");
    auto type = AssetTypeFromTag(tag);
    if (!type) r.FailAt(entryAt, "unknown asset type tag " + std::to_string(tag));
    entry.type = *type;
    entry.name = std::string(r.Str("asset name"));
    entry.offset = r.U64("asset offset");
    entry.size = r.U64("asset size");
    entry.crc32 = r.U32("asset CRC");
    // Written as a subtraction because offset + size could wrap around in 64 bits. With 100 data
    // bytes, offset 90 and size 20 fails since 20 > 10; offset 100 with size 0 passes as an empty
    // payload.
    if (entry.offset > dataSize || entry.size > dataSize - entry.offset) {
      r.FailAt(entryAt, "asset '" + entry.name + "' lies outside the data section");
    }
    entries_.push_back(std::move(entry));
  }
  if (!r.AtEnd()) r.Fail(std::to_string(r.Remaining()) + " stray bytes after the table");
}

// The first match in table order wins, so a search for any type can depend on the order of entries
// when kinds share a name. The pointer refers into entries_ and lasts no longer than this object's
// list.
const BundleEntry* BundleFile::Find(std::string_view name, AssetType type) const {
  for (const auto& entry : entries_) {
    if (AssetTypeMatches(type, entry.type) && ContentNameEquals(entry.name, name)) return &entry;
  }
  return nullptr;
}

// Returns a view into the shared bytes, not a copy, so the caller must keep the file's buffer
// alive while using it. The CRC is computed on every call, so damage to one asset shows only when
// that asset is read, and the others still load. The entry must come from this file, as its range
// was checked only against this data section.
std::span<const std::uint8_t> BundleFile::Payload(const BundleEntry& entry) const {
  auto payload = std::span<const std::uint8_t>(*bytes_).subspan(
      dataStart_ + static_cast<std::size_t>(entry.offset), static_cast<std::size_t>(entry.size));
  if (Crc32(payload) != entry.crc32) {
    throw ContentError(source_, "asset '" + entry.name + "' is damaged (CRC mismatch)",
                       dataStart_ + entry.offset);
  }
  return payload;
}

}  // namespace engine
