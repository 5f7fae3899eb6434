#pragma once
// The packer's side of the asset kinds table (engine/content/asset_type.h): which source files make
// an asset of each kind, and the packer functions the table names, each turning one source file into
// the payload of its kind.
//
//   PackFile         the file's bytes as they are (text, bytes, PNG textures)
//   PackDescription  NAME.KIND.json: the JSON as a value map (json_value.h)
//   PackWav          a 16-bit PCM WAV file as an audio clip's value map (wav_reader.h)

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/asset_type.h"

namespace vantor_pack {

// Each throws std::runtime_error naming the file.
std::vector<std::uint8_t> PackFile(const std::filesystem::path& file);
std::vector<std::uint8_t> PackDescription(const std::filesystem::path& file);
std::vector<std::uint8_t> PackWav(const std::filesystem::path& file);

using Packer = std::vector<std::uint8_t> (*)(const std::filesystem::path& file);

struct AssetSource {
  engine::AssetType type;
  std::string assetName;  // the file name without its extension (and without ".KIND.json")
  Packer pack;
};

// The kind a source file packs as: NAME.KIND.json for a described kind, else by extension (ignoring
// case); nullopt for a file no kind takes.
std::optional<AssetSource> ClassifySource(const std::filesystem::path& file);

// The payload of a source file, checked by decoding it with the engine's reader for its kind, so a
// bundle that packs is a bundle that loads. Throws std::runtime_error naming the file and the fault.
std::vector<std::uint8_t> PackSource(const std::filesystem::path& file, const AssetSource& source);

// The payload, once decoding it with the engine's reader for `type` has passed; throws
// std::runtime_error with `source` and the fault otherwise.
std::vector<std::uint8_t> CheckedPayload(engine::AssetType type, const std::string& assetName,
                                         std::vector<std::uint8_t> payload, const std::string& source);

}  // namespace vantor_pack
