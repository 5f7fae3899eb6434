/*
 * Collects dependencies and asset payloads in memory, then lays them out as header, table and data
 * section in the form BundleFile::Parse reads. Build makes the table first because the header
 * carries its size and CRC. WriteFile puts the result on disk through a temporary file, so a
 * failed write does not leave a half-written bundle under the final name.
 */
#include "engine/content/bundle_writer.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "byte_reader.h"
#include "crc32.h"
#include "engine/content/bundle_file.h"

namespace engine {

using content_detail::ByteWriter;
using content_detail::Crc32;

void BundleWriter::AddDependency(std::string name) {
  if (std::find(dependencies_.begin(), dependencies_.end(), name) == dependencies_.end()) {
    dependencies_.push_back(std::move(name));
  }
}

void BundleWriter::AddAsset(AssetType type, std::string name, std::vector<std::uint8_t> payload) {
  if (type == AssetType::Any) throw std::invalid_argument("asset '" + name + "': no asset type");
  if (name.empty()) throw std::invalid_argument("asset with an empty name");
  for (const auto& a : assets_) {
    // Uses the same case-insensitive comparison as BundleFile::Find, which could otherwise never
    // reach the second of two such assets by name. The same name under different types is allowed.
    if (a.type == type && ContentNameEquals(a.name, name)) {
      throw std::invalid_argument("two " + std::string(AssetTypeName(type)) + " assets named '" +
                                  name + "'");
    }
  }
  assets_.push_back({type, std::move(name), std::move(payload)});
}

std::vector<std::uint8_t> BundleWriter::Build() const {
  std::vector<std::uint8_t> table;
  ByteWriter t(table);
  t.Str(name_);
  t.Count(dependencies_.size());
  for (const auto& d : dependencies_) t.Str(d);
  t.Count(assets_.size());
  std::uint64_t offset = 0;
  for (const auto& a : assets_) {
    t.U8(static_cast<std::uint8_t>(a.type));
    t.Str(a.name);
    // Offsets are running sums of payload sizes: payloads of 10 and 5 bytes get offsets 0 and 10,
    // and the final 15 becomes the header's data size.
    t.U64(offset);
    t.U64(a.payload.size());
    t.U32(Crc32(a.payload));
    offset += a.payload.size();
  }
  // The header stores the table size in 32 bits, so a larger one would be cut short by the cast
  // below.
  if (table.size() > 0xFFFFFFFFu) throw std::length_error("bundle table over 4 GiB");

  std::vector<std::uint8_t> out;
  out.reserve(bundle_format::kHeaderSize + table.size() + offset);
  ByteWriter w(out);
  w.Raw({reinterpret_cast<const std::uint8_t*>(bundle_format::kMagic), 4});
  w.U16(bundle_format::kVersion);
  // The flags field; Parse refuses a value other than 0.
  w.U16(0);
  w.U32(static_cast<std::uint32_t>(table.size()));
  w.U32(Crc32(table));
  w.U64(offset);
  w.Raw(table);
  // Must follow the order of the table loop, since the offsets were computed from it.
  for (const auto& a : assets_) w.Raw(a.payload);
  return out;
}

void BundleWriter::WriteFile(const std::filesystem::path& path) const {
  WriteFileAtomically(path, Build());
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::error_code ec;
  // An error here is not reported at once; if the directory is missing, opening the temporary file
  // fails and throws.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  // Kept beside the target so that the rename stays within one directory.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + temp.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Pushes buffered bytes out before the check, so that a write error such as a full disk is
    // seen before the rename.
    out.flush();
    if (!out) {
      // Closed before removal because Windows does not normally delete a file that is still open.
      out.close();
      std::filesystem::remove(temp, ec);
      throw std::runtime_error("cannot write " + temp.string());
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw std::runtime_error("cannot move " + temp.string() + " into place");
  }
}

}  // namespace engine
