#pragma once
// Writing zip and tar.gz archives of files on disk. Private to the archive code.
//
// An ArchivePacker writes into a temporary file beside the archive path; Finish() completes the
// archive and renames it into place. Destroying an unfinished packer removes the temporary file.
// A packer is used on the thread that made it (it sets that thread's locale while it lives).

#include <archive.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "files/archive_extractor.h"
#include "files/archive_handles.h"
#include "foundation/files/file_io.h"

namespace Vantor::Utils::detail {

class ArchivePacker {
 public:
  ArchivePacker(ArchiveKind kind, const std::filesystem::path& archivePath);

  // Adds the file at `file` under entryName (its size, time and contents). Throws
  // filesystem_error when the file cannot be read.
  void AddFile(const std::filesystem::path& file, std::string_view entryName);
  // Adds a folder entry (no contents) with the time of the folder at `folder`.
  void AddFolder(const std::filesystem::path& folder, std::string_view entryName);
  void Finish();

 private:
  Utf8NameScope utf8Names_;  // first: the writer is made and used inside it
  AtomicFileWriter file_;
  ArchiveWriter writer_;
};

// The entry name of a zip: forward slashes, no drive, no leading '/'.
std::string CleanZipEntryName(std::string_view name);

}  // namespace Vantor::Utils::detail
