// FileHelper: every persistent name passes through Resolve, the one place that joins it to the real
// persistent folder and refuses names that would leave it.

#include "foundation/files/file_helper.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/bundle.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/utf8.h"
#include "exported_classes.h"
#include "foundation/files/confined_path.h"
#include "foundation/crypto/crc32.h"
#include "foundation/files/cutils.h"
#include "foundation/files/file_io.h"
#include "script/lua_function.h"

namespace Vantor::Utils {

namespace fs = std::filesystem;

namespace {

// The persistent path of a script's name, or nullopt (logged) when it would leave the folder.
std::optional<fs::path> Resolve(std::string_view fileName, std::string_view caller) {
  const std::string folder = CUtils::realPersistentDataPath();
  std::optional<std::string> path = ConfinedPath(folder, fileName);
  if (!path) {
    engine::Log::Warning("FileHelper." + std::string(caller) + ": refused the file name '" + std::string(fileName) +
                         "': it leads outside the persistent folder");
    return std::nullopt;
  }
  return fs::path(*path);
}

void CreateParentFolder(const fs::path& path) {
  const fs::path parent = path.parent_path();
  if (!parent.empty()) fs::create_directories(parent);
}

// ---- text decoding for ReadText ----

// Units of `width` bytes after a byte-order mark; an odd tail or a lone surrogate becomes U+FFFD.
std::string DecodeUnits(ByteView bytes, std::size_t width, bool bigEndian) {
  auto unitAt = [&](std::size_t i) {
    char32_t v = 0;
    for (std::size_t k = 0; k < width; ++k) {
      const char32_t b = bytes[i + (bigEndian ? k : width - 1 - k)];
      v = (v << 8) | b;
    }
    return v;
  };
  const std::size_t whole = bytes.size() - bytes.size() % width;
  std::string out;
  if (width == 2) {
    std::u16string units;
    units.reserve(whole / 2);
    for (std::size_t i = 0; i < whole; i += 2) units.push_back(static_cast<char16_t>(unitAt(i)));
    out = engine::utf8::FromUtf16(units);
  } else {
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < whole; i += width) engine::utf8::Append(out, unitAt(i));
  }
  if (whole < bytes.size()) engine::utf8::Append(out, engine::utf8::kReplacement);
  return out;
}

bool StartsWith(ByteView bytes, std::initializer_list<std::uint8_t> mark) {
  if (bytes.size() < mark.size()) return false;
  std::size_t i = 0;
  for (std::uint8_t b : mark)
    if (bytes[i++] != b) return false;
  return true;
}

std::string DecodeText(ByteView bytes) {
  // UTF-32 LE before UTF-16 LE: its mark begins with the same two bytes.
  if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return DecodeUnits(bytes.subspan(4), 4, false);
  if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return DecodeUnits(bytes.subspan(4), 4, true);
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return ToText(bytes.subspan(3));
  if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUnits(bytes.subspan(2), 2, false);
  if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUnits(bytes.subspan(2), 2, true);
  return ToText(bytes);
}

FileHelper::ConfigTextFn& ConfigTextSlot() {
  static FileHelper::ConfigTextFn slot;
  return slot;
}

}  // namespace

void FileHelper::SavePersistentFile(ByteView bytes, std::string_view fileName) {
  std::optional<fs::path> path = Resolve(fileName, "SavePersistentFile");
  if (!path) return;
  CreateParentFolder(*path);
  WriteFileAtomically(*path, bytes);
}

void FileHelper::SavePersistentFile(std::string_view text, std::string_view fileName) {
  SavePersistentFile(AsBytes(text), fileName);
}

std::optional<Bytes> FileHelper::ReadPersistentFile(std::string_view fileName) {
  std::optional<fs::path> path = Resolve(fileName, "ReadPersistentFile");
  if (!path) return std::nullopt;
  return ReadFileBytes(*path);
}

bool FileHelper::ChangePersistentFileName(std::string_view oldName, std::string_view newName) {
  std::optional<fs::path> from = Resolve(oldName, "ChangePersistentFileName");
  if (!from) return false;
  std::optional<fs::path> to = Resolve(newName, "ChangePersistentFileName");
  if (!to) return false;
  std::error_code ec;
  if (!fs::is_regular_file(*from, ec)) return false;
  // rename() replaces an existing target atomically, so there is no moment without either file.
  CreateParentFolder(*to);
  fs::rename(*from, *to);
  return true;
}

void FileHelper::DeletePersistentFile(std::string_view fileName) {
  std::optional<fs::path> path = Resolve(fileName, "DeletePersistentFile");
  if (!path) return;
  std::error_code ec;
  if (fs::is_regular_file(*path, ec)) fs::remove(*path);  // a link is removed, not its target
}

void FileHelper::DeletePersistentDirectoryFiles(std::string_view relative) {
  std::optional<fs::path> folder = Resolve(relative, "DeletePersistentDirectoryFiles");
  if (!folder) return;
  DeleteFilesUnder(*folder);
}

bool FileHelper::PersistentFileExists(std::string_view fileName) {
  std::optional<fs::path> path = Resolve(fileName, "PersistentFileExists");
  if (!path) return false;
  std::error_code ec;
  return fs::is_regular_file(*path, ec);
}

std::uint32_t FileHelper::ComputeCrc32(std::string_view path) {
  std::optional<Bytes> bytes = ReadFileBytes(fs::path(std::string(path)));
  return bytes ? Update::Crc32::Compute(*bytes) : 0u;
}

std::string FileHelper::ReadText(std::string_view path) {
  std::optional<Bytes> bytes = ReadFileBytes(fs::path(std::string(path)));
  return bytes ? DecodeText(*bytes) : std::string();
}

void FileHelper::UnpackConfigAssetBundleFn(engine::Bundle* bundle, ConfigTextFn fn) {
  ConfigTextFn& slot = ConfigTextSlot();
  slot = std::move(fn);
  if (!bundle) return;
  // Refs: a callback may unload the bundle and with it the assets not yet visited.
  std::vector<engine::Ref<engine::Asset>> assets;
  for (engine::Asset* asset : bundle->LoadAllAssets()) assets.emplace_back(asset);
  for (const engine::Ref<engine::Asset>& ref : assets) {
    const auto* text = dynamic_cast<const engine::TextAsset*>(ref.Get());
    if (!text) continue;
    if (!slot) break;
    // A copy: the function may replace the slot while it runs.
    ConfigTextFn call = slot;
    call(text->GetName(), text->Text());
  }
}

void FileHelper::CheckCreateFilePathDirectory(std::string_view filePath) {
  CreateParentFolder(fs::path(std::string(filePath)));
}

bool FileHelper::FileExists(std::string_view filePath) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(std::string(filePath)), ec);
}

void RegisterFileHelper() {
  using Bytes = std::vector<std::uint8_t>;
  using OptText = std::optional<std::string>;
  engine::ClassBuilder<FileHelper>("Vantor.Utils.FileHelper")
      .Static("SavePersistentFile", [](const Bytes& bytes, std::string_view fileName) {
        FileHelper::SavePersistentFile(ByteView(bytes), fileName);
      })
      .Static("ReadPersistentFile", [](std::string_view fileName) { return FileHelper::ReadPersistentFile(fileName); })
      .Static("ChangePersistentFileName", [](std::string_view oldName, std::string_view newName) {
        return FileHelper::ChangePersistentFileName(oldName, newName);
      })
      .Static("DeletePersistentFile", [](std::string_view fileName) { FileHelper::DeletePersistentFile(fileName); })
      .Static("DeletePersistentDirectoryFiles",
              [](OptText relative) { FileHelper::DeletePersistentDirectoryFiles(relative.value_or(std::string())); })
      .Static("PersistentFileExists", [](std::string_view abpath) { return FileHelper::PersistentFileExists(abpath); })
      .Static("ComputeCrc32", [](std::string_view path) { return FileHelper::ComputeCrc32(path); })
      .Static("ReadText", [](std::string_view path) { return FileHelper::ReadText(path); })
      .Static("UnpackConfigAssetBundleFn",
              [](engine::Bundle* bundle, script::LuaFunction fn) {
                FileHelper::ConfigTextFn call;
                if (fn) call = [fn](const std::string& name, const std::string& text) { fn.Call(name, text); };
                FileHelper::UnpackConfigAssetBundleFn(bundle, std::move(call));
              })
      .Static("CheckCreateFilePathDirectory",
              [](std::string_view filePath) { FileHelper::CheckCreateFilePathDirectory(filePath); })
      .Static("FileExists", [](std::string_view filePath) { return FileHelper::FileExists(filePath); });
}

}  // namespace Vantor::Utils
