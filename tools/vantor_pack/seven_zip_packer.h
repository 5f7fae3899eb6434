#pragma once
// The app package's data archive: every file under a folder in one 7z (names relative to the folder,
// '/'-separated, in sorted order), and beside it the count file "seven_zip_info.txt" that the
// first-launch unpacker checks, holding the number of files as decimal text. Both are written to a
// temporary file and renamed into place. A link or any other non-plain file in the folder is an error:
// the unpacker would refuse it.

#include <filesystem>

namespace vantor_pack {

struct PackedArchive {
  std::filesystem::path archive;
  std::filesystem::path countFile;
  long long fileCount = 0;
  long long bytes = 0;  // of file data
};

// level: the LZMA2 compression level, 0 (stored) to 9.
PackedArchive PackSevenZip(const std::filesystem::path& folder, const std::filesystem::path& out, int level);

}  // namespace vantor_pack
