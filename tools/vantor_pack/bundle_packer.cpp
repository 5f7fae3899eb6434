#include "bundle_packer.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "engine/content/asset_data.h"
#include "engine/content/bundle_file.h"
#include "engine/content/content_error.h"
#include "foundation/files/cutils.h"
#include "json_value.h"
#include "wav_reader.h"

namespace vantor_pack {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kBundleDescription = "bundle.json";

struct SourceKind {
  engine::AssetType type;
  std::string assetName;
  bool described;  // NAME.KIND.json
};

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::optional<SourceKind> Classify(const fs::path& file) {
  std::string fileName = file.filename().string();
  std::string ext = Lower(file.extension().string());
  std::string stem = file.stem().string();
  if (ext == ".json") {
    fs::path inner(stem);
    std::string kind = Lower(inner.extension().string());
    if (!kind.empty()) {
      auto type = engine::AssetTypeFromName(kind.substr(1));
      bool describable = type && *type != engine::AssetType::Any && *type != engine::AssetType::Text &&
                         *type != engine::AssetType::Bytes && *type != engine::AssetType::Texture &&
                         *type != engine::AssetType::AudioClip;
      if (describable) return SourceKind{*type, inner.stem().string(), true};
    }
    return SourceKind{engine::AssetType::Text, stem, false};
  }
  if (ext == ".png") return SourceKind{engine::AssetType::Texture, stem, false};
  if (ext == ".txt" || ext == ".csv" || ext == ".xml" || ext == ".lua") {
    return SourceKind{engine::AssetType::Text, stem, false};
  }
  if (ext == ".bytes" || ext == ".bin") return SourceKind{engine::AssetType::Bytes, stem, false};
  if (ext == ".wav") return SourceKind{engine::AssetType::AudioClip, stem, false};
  return std::nullopt;
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot open");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The payload of one source file, checked by decoding it as the reader will.
std::vector<std::uint8_t> PayloadOf(const fs::path& file, const SourceKind& kind) {
  std::string source = file.string();
  try {
    if (kind.described) {
      engine::ContentValue value = JsonToValue(ReadJsonFile(source), source);
      engine::DecodeAssetValue(kind.type, kind.assetName, value, source);
      return engine::EncodeContentValue(value);
    }
    std::vector<std::uint8_t> bytes = ReadFile(file);
    switch (kind.type) {
      case engine::AssetType::Texture: engine::DecodePng(bytes, source); return bytes;
      case engine::AssetType::AudioClip: return engine::EncodeContentValue(WavToValue(bytes, source));
      default: return bytes;
    }
  } catch (const engine::ContentError& e) {
    throw std::runtime_error(e.what());
  }
}

}  // namespace

void CheckRelativeName(const std::string& name, const fs::path& where) {
  fs::path path(name);
  bool escapes = path.is_absolute() || path.has_root_path() || name.find('\\') != std::string::npos;
  for (const auto& part : path) escapes = escapes || part == "..";
  if (name.empty() || escapes) {
    throw std::runtime_error(where.string() + ": bundle name '" + name + "' must be a relative path without '..'");
  }
}

std::string StoredName(const std::string& name, const PackOptions& options) {
  return options.hashNames ? Vantor::Utils::CUtils::GetRightFileName(name) : name;
}

engine::BundleWriter BuildBundle(const fs::path& sourceFolder, const PackOptions& options) {
  if (!fs::is_directory(sourceFolder)) throw std::runtime_error(sourceFolder.string() + ": not a folder");
  std::string name = sourceFolder.filename().string() + ".u3d";
  std::vector<std::string> dependencies;
  fs::path description = sourceFolder / kBundleDescription;
  if (fs::exists(description)) {
    Json json = ReadJsonFile(description.string());
    if (!json.is_object()) throw std::runtime_error(description.string() + ": must be an object");
    if (json.contains("name")) {
      if (!json["name"].is_string() || json["name"].get<std::string>().empty()) {
        throw std::runtime_error(description.string() + ": \"name\" must be a non-empty text");
      }
      name = json["name"].get<std::string>();
    }
    if (json.contains("dependencies")) {
      if (!json["dependencies"].is_array()) {
        throw std::runtime_error(description.string() + ": \"dependencies\" must be a list of names");
      }
      for (const auto& d : json["dependencies"]) {
        if (!d.is_string()) throw std::runtime_error(description.string() + ": \"dependencies\" must be a list of names");
        dependencies.push_back(d.get<std::string>());
      }
    }
  }

  CheckRelativeName(name, description);
  engine::BundleWriter writer(StoredName(name, options));
  for (const auto& d : dependencies) {
    CheckRelativeName(d, description);
    if (d == name) throw std::runtime_error(description.string() + ": the bundle depends on itself");
    writer.AddDependency(StoredName(d, options));
  }

  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(sourceFolder)) {
    if (entry.is_regular_file() && entry.path() != description) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    auto kind = Classify(file);
    if (!kind) throw std::runtime_error(file.string() + ": unknown kind of source file");
    try {
      writer.AddAsset(kind->type, kind->assetName, PayloadOf(file, *kind));
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(file.string() + ": " + e.what());
    }
  }
  return writer;
}

PackedBundle PackBundle(const fs::path& sourceFolder, const fs::path& outFolder, const PackOptions& options) {
  engine::BundleWriter writer = BuildBundle(sourceFolder, options);
  PackedBundle packed;
  packed.name = writer.Name();
  packed.file = outFolder / writer.Name();
  packed.dependencies = writer.Dependencies();
  writer.WriteFile(packed.file);
  packed.assetCount = engine::BundleFile::FromFile(packed.file).Entries().size();
  return packed;
}

}  // namespace vantor_pack
