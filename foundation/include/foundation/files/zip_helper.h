#pragma once
// ZipHelper: packs lists of files into zip or tar.gz archives and unpacks such archives into a folder.
// Scripts are its only callers.
//
// Packing: entry names are the file paths with the archive root cut off (the root defaults to the
// real app-content folder, CUtils::realStreamingAssetsPath). The archive is written to a temporary
// file and renamed into place when complete, so a failure leaves any earlier archive as it was.
//
// Unpacking (the output folder defaults to the real persistent folder and is created when missing):
// an archive is outside input, so only plain files and folders are written, and only inside the
// output folder. Entries are skipped, with a warning on the engine log, when
//   - the name is empty, rooted ("/x", "\x", "C:x") or has a ".." part ("../x", "a/../../x");
//   - the entry is a symbolic link, a hard link, or a device, pipe or socket;
//   - a folder on the way to it is a symbolic link (or anything but a real folder) on disk.
// Each file is written to a temporary file and renamed over any earlier one once all of its data is
// in: an entry whose data is damaged (a bad CRC) or cannot be written (a full disk) is not written,
// its earlier file stays, and the call fails.
//
// Errors: a damaged archive, or a read or write failure, throws ArchiveError (the library's text) or
// std::filesystem::filesystem_error; the files and the library state opened here are closed first.
// Entries written before the failure stay. Missing input files are warnings, not errors (see below).
// Threads: any thread, one call at a time per output folder (the default folders are read from the
// engine's facts on first use, which must happen on the main thread).

#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bytes.h"

namespace Vantor::Utils {

class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ZipHelper {
 public:
  ZipHelper() = delete;

  // A zip of the listed files (full paths, in list order). An empty list returns false and makes no
  // file. A missing file logs "zip file {path} not exists " and is skipped. True when at least one
  // file went in; otherwise the archive is made empty and false is returned.
  static bool CreateZip(std::string_view zipFileName, const std::vector<std::string>& files,
                        std::string_view rootPath);
  // A tar inside gzip. Each file is preceded by an entry for every folder on its relative path
  // (top first), repeated for each file. A missing file throws filesystem_error; no archive is made.
  static void CreateGZip(std::string_view tgzFileName, const std::vector<std::string>& files,
                         std::string_view rootPath);

  // Unpacks a zip read from stream (seekable streams are read through their central directory).
  // The stream stays open; its owner closes it.
  static void UnpackZip(std::istream& stream, std::string_view outFolder);
  static void UnpackZip(ByteView bytes, std::string_view outPath);
  // A missing file logs "{path} file is not exists!" and does nothing more.
  static void UnpackZipByPath(std::string_view zipPath, std::string_view outPath);

  // Unpacks a gzip-compressed tar read from stream (left open for its owner).
  static void ExtractGZip(std::istream& stream, std::string_view outPath);
  static void ExtractGZip(ByteView bytes, std::string_view outPath);
  // A missing file logs "{path} file is not exists!" and does nothing more.
  static void ExtractGZipByPath(std::string_view tarFileName, std::string_view outPath);

  // Reading one entry of a zip is not offered: always nullopt.
  static std::optional<Bytes> OpenZipFile(std::string_view zipPath, std::string_view fileName);
};

}  // namespace Vantor::Utils
