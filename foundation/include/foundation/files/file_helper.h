#pragma once
// FileHelper: the player's files in the real persistent folder (CUtils::realPersistentDataPath) for
// scripts and start-up, plus a few whole-path helpers.
//
// Persistent names (SavePersistentFile ... PersistentFileExists) are joined to the real persistent
// folder as CUtils::PathCombine joins them and must stay inside it (confined_path.h): a name that
// would leave it is refused with a warning on the engine log, and the call does nothing and gives
// false, null or an empty result. Whole-path helpers (ComputeCrc32 onwards) take full paths as given.
//
// Files are written through a temporary file and renamed into place (file_io.h), so a crash leaves
// the old content or the new, never a cut-off file.
//
// Errors: read and write failures of files that exist (no space, no permission) throw
// std::filesystem::filesystem_error; missing files are not errors (see each member).
// Threads: main thread (the folder is read from the engine's facts on first use).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/bytes.h"

namespace engine {
class Bundle;
}

namespace Vantor::Utils {

class FileHelper {
 public:
  FileHelper() = delete;

  // Writes bytes to the persistent file, replacing an earlier one; missing folders are created.
  static void SavePersistentFile(ByteView bytes, std::string_view fileName);
  // The same with text's UTF-8 bytes (no byte-order mark).
  static void SavePersistentFile(std::string_view text, std::string_view fileName);
  // Every byte of the persistent file; nullopt when it does not exist (or the name is refused).
  static std::optional<Bytes> ReadPersistentFile(std::string_view fileName);
  // Moves oldName to newName, replacing a file of that name in one step. False when the old file
  // does not exist (the new one is then left alone) or either name is refused.
  static bool ChangePersistentFileName(std::string_view oldName, std::string_view newName);
  // Deletes the persistent file when it exists.
  static void DeletePersistentFile(std::string_view fileName);
  // Deletes every file in the folder (the persistent folder itself when relative is empty) and in
  // all of its sub-folders; the folders stay. Links are removed, never followed.
  static void DeletePersistentDirectoryFiles(std::string_view relative);
  // Whether the persistent file exists.
  static bool PersistentFileExists(std::string_view fileName);

  // The CRC-32 (Crc32::Compute) of the whole file; 0 when it does not exist.
  static std::uint32_t ComputeCrc32(std::string_view path);
  // The whole file as UTF-8 text; an empty text when it does not exist. A UTF-8, UTF-16 or UTF-32
  // byte-order mark is honoured (the text is converted to UTF-8 and the mark dropped).
  static std::string ReadText(std::string_view path);
  // Keeps fn in one static slot (replacing the previous one), loads every asset of the open bundle
  // and calls fn with (name, text) for each text asset, in the bundle's order, while the slot is set.
  // fn runs synchronously. A null bundle only sets the slot.
  using ConfigTextFn = std::function<void(const std::string& assetName, const std::string& text)>;
  static void UnpackConfigAssetBundleFn(engine::Bundle* bundle, ConfigTextFn fn);
  // Creates the folder of the file path when missing.
  static void CheckCreateFilePathDirectory(std::string_view filePath);
  // Whether a regular file exists at the path.
  static bool FileExists(std::string_view filePath);
};

}  // namespace Vantor::Utils
