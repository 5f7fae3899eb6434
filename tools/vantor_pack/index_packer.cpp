/*
 * Turns a folder of built bundles into one index bundle. ScanBundles reads the files into entries
 * sorted by name, IndexValue turns entries and options into a content value, and WriteIndexBundle
 * encodes that value as the asset of a new bundle. The same IndexOptions should go through all the
 * steps, because hashNames decides both which file the scan leaves out and which name the written
 * bundle gets.
 */
#include "index_packer.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "engine/content/bundle_file.h"
#include "engine/content/bundle_writer.h"
#include "engine/content/content_error.h"
#include "foundation/crypto/crc32.h"
#include "foundation/files/cutils.h"
#include "json_value.h"

namespace vantor_pack {
namespace fs = std::filesystem;

std::string IndexFileName(const IndexOptions& options) {
  std::string name(kIndexBundleName);
  return options.hashNames ? Vantor::Utils::CUtils::GetRightFileName(name) : name;
}

// Keys missing from the file keep the IndexOptions defaults and unknown keys are ignored.
// hashNames is not read here, so the caller sets it afterwards. A value of the wrong kind, such as
// a string for "crc32", makes get throw, and the error is rethrown with the path in front.
IndexOptions ReadIndexOptions(const fs::path& file) {
  Json json = ReadJsonFile(file.string());
  auto fail = [&](std::string_view why) { return std::runtime_error(file.string() + ": " + std::string(why)); };
  if (!json.is_object()) throw fail("must be an object");
  IndexOptions options;
  try {
    if (json.contains("appNumVersion")) options.appNumVersion = json["appNumVersion"].get<std::int32_t>();
    if (json.contains("hasFirstLoad")) options.hasFirstLoad = json["hasFirstLoad"].get<bool>();
    if (json.contains("crc32")) options.crc32 = json["crc32"].get<std::uint32_t>();
    if (json.contains("defaultBand")) options.defaultBand = json["defaultBand"].get<std::int32_t>();
    if (json.contains("bands")) {
      for (const auto& [name, band] : json["bands"].items()) options.bands[name] = band.get<std::int32_t>();
    }
  } catch (const nlohmann::json::exception& e) {
    throw fail(e.what());
  }
  return options;
}

std::vector<IndexEntry> ScanBundles(const fs::path& folder, const IndexOptions& options) {
  if (!fs::is_directory(folder)) throw std::runtime_error(folder.string() + ": not a folder");
  std::string indexName = IndexFileName(options);
  std::vector<IndexEntry> entries;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    std::string name = fs::relative(item.path(), folder).generic_string();
    // Names are paths relative to the folder, so only an index lying directly in it is skipped.
    // Apart from that and ".tmp" files, a regular file that is not a readable bundle stops the
    // scan.
    if (name == indexName || name.ends_with(".tmp")) continue;
    engine::BundleFile bundle = [&] {
      try {
        return engine::BundleFile::FromFile(item.path());
      } catch (const engine::ContentError& e) {
        throw std::runtime_error(e.what());
      }
    }();
    IndexEntry entry;
    entry.abName = name;
    // Checked before the cast to 32 bits: 4294967295 bytes still fits, one more would wrap to 0.
    if (bundle.FileSize() > 0xFFFFFFFFu) throw std::runtime_error(name + ": larger than 4 GiB");
    entry.size = static_cast<std::uint32_t>(bundle.FileSize());
    auto band = options.bands.find(name);
    entry.priority = band != options.bands.end() ? band->second : options.defaultBand;
    // Tested after the lookup, so it covers a negative defaultBand as well as a negative band of
    // its own.
    if (entry.priority < 0) throw std::runtime_error(name + ": band below 0");
    entry.dependencies = bundle.Dependencies();
    entries.push_back(std::move(entry));
  }
  // Directory iteration has no specified order; sorting makes the entry list, and the index CRC
  // computed from it, repeatable.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.abName < b.abName; });
  // The names are collected before the check because a dependency may sort after the bundle that
  // needs it.
  std::set<std::string> names;
  for (const auto& e : entries) names.insert(e.abName);
  for (auto& e : entries) {
    for (const auto& d : e.dependencies) {
      if (!names.count(d)) throw std::runtime_error(e.abName + " depends on " + d + ", which is not in the folder");
    }
    // The CRC is of the file as it lies on disk, which is what the client checks.
    std::ifstream in(folder / e.abName, std::ios::binary);
    Vantor::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    e.crc32 = Vantor::Update::Crc32::Compute(bytes);
  }
  // A misspelt name in "bands" would otherwise go unnoticed, with the intended bundle quietly
  // given defaultBand.
  for (const auto& [name, band] : options.bands) {
    if (!names.count(name)) throw std::runtime_error("index band given for " + name + ", which is not in the folder");
  }
  return entries;
}

// Entries are taken in the order given, and the default index CRC covers lines in that order, so
// the same entries in another order give another CRC.
engine::ContentValue IndexValue(const std::vector<IndexEntry>& entries, const IndexOptions& options) {
  using engine::ContentValue;
  ContentValue::List infos;
  ContentValue::List variants;
  std::string crcLines;
  infos.reserve(entries.size());
  for (const auto& e : entries) {
    ContentValue info;
    // Widened to 64 bits so that values above 2147483647 stay positive in the signed content
    // integer.
    info.Set("crc32", static_cast<std::int64_t>(e.crc32));
    info.Set("size", static_cast<std::int64_t>(e.size));
    info.Set("priority", static_cast<std::int64_t>(e.priority));
    info.Set("abName", e.abName);
    ContentValue::List deps(e.dependencies.begin(), e.dependencies.end());
    info.Set("dependencies", std::move(deps));
    infos.push_back(std::move(info));
    std::size_t dot = e.abName.rfind('.');
    std::size_t slash = e.abName.rfind('/');
    // The dot must come after the last slash to belong to the file name. "v1.2/abc" has its dot at
    // 2 and slash at 4, so it has no extension; "abc.u3d.hd" gives ".hd" and is a variant;
    // "abc.u3d" is not.
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    if (hasExtension && e.abName.substr(dot) != ".u3d") variants.emplace_back(e.abName);
    crcLines += e.abName + ":" + std::to_string(e.crc32) + "\n";
  }
  // Tests whether a CRC was given, not its value, so an explicit 0 is kept.
  std::uint32_t crc = options.crc32 ? *options.crc32 : Vantor::Update::Crc32::Compute(Vantor::AsBytes(crcLines));

  ContentValue fields;
  fields.Set("allAbInfo", std::move(infos));
  fields.Set("allAssetBundlesWithVariant", std::move(variants));
  fields.Set("appNumVersion", static_cast<std::int64_t>(options.appNumVersion));
  fields.Set("crc32", static_cast<std::int64_t>(crc));
  fields.Set("hasFirstLoad", options.hasFirstLoad);
  ContentValue asset;
  asset.Set("type", std::string(kIndexClassName));
  asset.Set("fields", std::move(fields));
  return asset;
}

// The name handed to the writer comes from the options, not from `file`, so choosing another
// output path does not change it.
void WriteIndexBundle(const std::vector<IndexEntry>& entries, const IndexOptions& options, const fs::path& file) {
  engine::BundleWriter writer(IndexFileName(options));
  writer.AddAsset(engine::AssetType::DataAsset, std::string(kIndexAssetName),
                  engine::EncodeContentValue(IndexValue(entries, options)));
  writer.WriteFile(file);
}

}  // namespace vantor_pack
