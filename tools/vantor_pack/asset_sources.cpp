/*
 * Finds the packer for a source file from its name and produces a payload that the engine's own
 * decoder has accepted. ClassifySource runs first, and the AssetSource it returns is handed to
 * PackSource, which calls the chosen packer and sends the bytes through CheckedPayload. The
 * choices come from a constant table expanded from the engine's list of asset kinds, so the
 * functions share no mutable state.
 */
#include "asset_sources.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "engine/content/asset_data.h"
#include "engine/content/content_error.h"
#include "json_value.h"
#include "wav_reader.h"

namespace vantor_pack {
namespace fs = std::filesystem;
namespace {

struct SourceEntry {
  engine::AssetType type;
  std::string_view name;
  std::string_view extensions;  // ".png", ".txt .json" (lower case)
  Packer pack;
};

// Keeps four of the eight columns. The packer is taken by its bare name, so the function must be
// declared where this table can see it.
#define VANTOR_PACK_SOURCE_ENTRY(kind, tag, name, cls, data, reader, packer, sources) \
  {engine::AssetType::kind, name, sources, &packer},
constexpr SourceEntry kSourceEntries[] = {ENGINE_ASSET_KINDS(VANTOR_PACK_SOURCE_ENTRY)};
#undef VANTOR_PACK_SOURCE_ENTRY

std::string Lower(std::string text) {
  // Changes A to Z only, whatever the locale, so the bytes of UTF-8 names pass through untouched.
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool ListsExtension(std::string_view extensions, std::string_view ext) {
  // Compares whole words: with ".txt .json" and ".json", the first pass tests ".txt" and drops
  // five characters, the second tests the rest. An empty list matches nothing.
  while (!extensions.empty()) {
    std::size_t end = extensions.find(' ');
    if (extensions.substr(0, end) == ext) return true;
    extensions.remove_prefix(end == std::string_view::npos ? extensions.size() : end + 1);
  }
  return false;
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot open");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<std::uint8_t> PackFile(const fs::path& file) { return ReadFile(file); }

std::vector<std::uint8_t> PackDescription(const fs::path& file) {
  std::string source = file.string();
  return engine::EncodeContentValue(JsonToValue(ReadJsonFile(source), source));
}

std::vector<std::uint8_t> PackWav(const fs::path& file) {
  return engine::EncodeContentValue(WavToValue(ReadFile(file), file.string()));
}

std::optional<AssetSource> ClassifySource(const fs::path& file) {
  std::string ext = Lower(file.extension().string());
  std::string stem = file.stem().string();
  // Tried before the plain extensions, because a kind may list ".json" itself. "hero.sprite.json"
  // has the stem "hero.sprite", so the kind is "sprite" and the asset is "hero", provided that
  // kind uses PackDescription. With no such kind, the file falls through to the loop below and
  // keeps its full stem.
  if (ext == ".json") {
    fs::path inner(stem);
    std::string kind = Lower(inner.extension().string());
    for (const SourceEntry& e : kSourceEntries) {
      if (e.pack == &PackDescription && !kind.empty() && kind.substr(1) == e.name) {
        return AssetSource{e.type, inner.stem().string(), e.pack};
      }
    }
  }
  for (const SourceEntry& e : kSourceEntries) {
    // The first kind in table order wins when several list the same extension.
    if (!ext.empty() && ListsExtension(e.extensions, ext)) return AssetSource{e.type, stem, e.pack};
  }
  return std::nullopt;
}

std::vector<std::uint8_t> PackSource(const fs::path& file, const AssetSource& source) {
  return CheckedPayload(source.type, source.assetName, source.pack(file), file.string());
}

std::vector<std::uint8_t> CheckedPayload(engine::AssetType type, const std::string& assetName,
                                         std::vector<std::uint8_t> payload, const std::string& source) {
  // The decoded asset is dropped; what matters is whether decoding throws. ContentError is turned
  // into the exception type callers are promised.
  try {
    engine::DecodeAssetData(type, assetName, payload, source);
  } catch (const engine::ContentError& e) {
    throw std::runtime_error(e.what());
  }
  return payload;
}

}  // namespace vantor_pack
