/*
 * Packs a folder's files into a 7z archive with libarchive and writes their number to a text file
 * beside it. PackSevenZip lists the files, streams each through AddFile into a temporary archive,
 * renames that into place and only then writes the count. Errors are thrown, and the unique_ptr
 * wrappers free the libarchive objects on the way out. A failure before the rename leaves an
 * earlier archive as it was, though a ".tmp" file may remain.
 */
#include "seven_zip_packer.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantor_pack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCountFileName = "seven_zip_info.txt";

using Writer = std::unique_ptr<archive, decltype(&archive_write_free)>;
using Entry = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

// The message belongs to the archive object, so call this while the writer is still alive; it may
// be null when libarchive recorded no text.
[[noreturn]] void Fail(archive* a, const std::string& what) {
  const char* message = archive_error_string(a);
  throw std::runtime_error(what + ": " + (message ? message : "unknown archive error"));
}

// Files under folder by relative name, sorted; anything but plain files and folders is refused.
std::vector<std::string> ListFiles(const fs::path& folder) {
  if (!fs::is_directory(folder)) throw std::runtime_error("'" + folder.string() + "' is not a folder");
  std::vector<std::string> names;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    // The link test is needed because is_regular_file follows links and would accept a link to a
    // file.
    if (item.is_symlink() || (!item.is_regular_file() && !item.is_directory()))
      throw std::runtime_error("'" + item.path().string() + "' is not a plain file or folder");
    if (item.is_regular_file()) names.push_back(fs::relative(item.path(), folder).generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The entry gets a name, type, fixed mode and size but no timestamp. `bytes` is a running total
// that this adds to.
void AddFile(archive* a, const fs::path& path, const std::string& name, long long& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read '" + path.string() + "'");
  const auto size = static_cast<la_int64_t>(fs::file_size(path));
  Entry entry(archive_entry_new(), &archive_entry_free);
  archive_entry_copy_pathname(entry.get(), name.c_str());
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0644);
  archive_entry_set_size(entry.get(), size);
  if (archive_write_header(a, entry.get()) != ARCHIVE_OK) Fail(a, "cannot add '" + name + "'");
  std::vector<char> buffer(256 * 1024);
  // The last read usually comes up short and sets the fail state, yet gcount still tells how much
  // arrived: 300 KiB is written as 256 and then 44. An empty file gives n = 0 and writes no data.
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto n = static_cast<size_t>(in.gcount());
    if (n > 0 && archive_write_data(a, buffer.data(), n) != static_cast<la_ssize_t>(n)) Fail(a, "cannot add '" + name + "'");
  }
  bytes += size;
}

void WriteTextAtomically(const fs::path& path, const std::string& text) {
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing reports write errors before the rename, and the enclosing block closes the stream
    // first, since some platforms refuse to rename an open file.
    if (!out.flush()) throw std::runtime_error("cannot write '" + temp.string() + "'");
  }
  fs::rename(temp, path);
}

}  // namespace

PackedArchive PackSevenZip(const fs::path& folder, const fs::path& out, int level) {
  if (level < 0 || level > 9) throw std::runtime_error("the compression level must be 0 to 9, not " + std::to_string(level));
  // Listed before the output folder and temporary archive are created, so that new file is not
  // packed into itself when `out` lies inside `folder`.
  const std::vector<std::string> names = ListFiles(folder);
  if (!out.parent_path().empty()) fs::create_directories(out.parent_path());
  PackedArchive packed;
  packed.archive = out;
  // The name is fixed, so two archives written to one folder share a single count file and the
  // later run wins.
  packed.countFile = out.parent_path() / kCountFileName;
  const fs::path temp = out.string() + ".tmp";
  {
    Writer writer(archive_write_new(), &archive_write_free);
    archive* a = writer.get();
    archive_write_set_format_7zip(a);
    // Level 0 stores the data uncompressed; level 5 gives
    // "7zip:compression=lzma2,7zip:compression-level=5".
    const std::string options = level == 0 ? "7zip:compression=store"
                                           : "7zip:compression=lzma2,7zip:compression-level=" + std::to_string(level);
    if (archive_write_set_options(a, options.c_str()) != ARCHIVE_OK) Fail(a, "cannot set up the 7z writer");
    if (archive_write_open_filename(a, temp.c_str()) != ARCHIVE_OK) Fail(a, "cannot create '" + temp.string() + "'");
    for (const std::string& name : names) AddFile(a, folder / name, name, packed.bytes);
    // Closed explicitly because the 7z format is completed at close, and an error there would be
    // lost if it were left to the deleter.
    if (archive_write_close(a) != ARCHIVE_OK) Fail(a, "cannot finish '" + temp.string() + "'");
  }
  fs::rename(temp, out);
  packed.fileCount = static_cast<long long>(names.size());
  // The count is bare decimal text without a newline, such as "12".
  WriteTextAtomically(packed.countFile, std::to_string(packed.fileCount));
  return packed;
}

}  // namespace vantor_pack
