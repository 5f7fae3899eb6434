// Unpacking an archive, which is outside input, in two layers:
//  1. our own checks, per entry, before anything touches the disk: the name (not empty, not rooted,
//     no ".." part), the kind (plain files and folders only: no symbolic or hard links, devices,
//     pipes) and the folders on the way (no link or file where a folder should be);
//  2. libarchive's disk writer with its secure flags: SECURE_NODOTDOT and SECURE_SYMLINKS refuse
//     anything that check 1 missed. Targets are absolute paths under the canonical output folder
//     (which has no links in it, as SECURE_SYMLINKS needs), so SECURE_NOABSOLUTEPATHS cannot be used;
//     rooted names are refused by check 1 instead.
// A file is written under a temporary name beside its target and renamed over it only when all of
// its data has been read and written without so much as a warning: libarchive reports a damaged
// entry ("ZIP bad CRC") and a failed write ("No space left on device") as warnings, and its own
// SAFE_WRITES would still rename such a file into place (closing the writer finishes the entry). A
// failed entry's temporary file is removed, so an earlier copy of the file stays.
// A file entry that yields more data than its header declared fails: the header is what the count
// and the progress were planned on, and a stream that outgrows it is damaged or hostile.
// Permissions stored in the archive are not trusted: files get 0644 and folders 0755 (less the
// umask); owners, times, ACLs and extended attributes are not restored.

#include "files/archive_extractor.h"

#include <archive_entry.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <system_error>

#include "files/archive_handles.h"
#include "engine/core/log.h"

namespace Vantor::Utils::detail {

namespace fs = std::filesystem;

namespace {

constexpr int kDiskFlags = ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The entry's name as stored (UTF-8 when the archive says so, else its raw bytes).
std::string EntryName(archive_entry* entry) {
  const char* name = archive_entry_pathname_utf8(entry);
  if (!name) name = archive_entry_pathname(entry);
  return name ? std::string(name) : std::string();
}

std::optional<std::string> RefusalOfKind(archive_entry* entry) {
  if (archive_entry_hardlink(entry) != nullptr) return "it is a hard link";
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
    case AE_IFDIR:
      return std::nullopt;
    case AE_IFLNK:
      return "it is a symbolic link";
    default:
      return "it is not a plain file or folder";
  }
}

// The folders from root down through relFolder must be real folders where they exist already (the
// missing rest is made by the disk writer).
std::optional<std::string> RefusalOfFolders(const fs::path& root, const fs::path& relFolder) {
  fs::path path = root;
  for (const fs::path& part : relFolder) {
    path /= part;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) return "its folder '" + path.string() + "' cannot be examined";
    if (fs::is_symlink(status)) return "it passes through the link '" + path.string() + "'";
    if (!fs::is_directory(status)) return "'" + path.string() + "' is in the way and is not a folder";
  }
  return std::nullopt;
}

void Skip(const std::string& name, const std::string& reason, const ExtractOptions& options) {
  if (options.refusalsAreErrors) throw ArchiveRefusal("refused the archive entry '" + name + "': " + reason);
  engine::Log::Warning("ZipHelper: skipped the archive entry '" + name + "': " + reason);
}

// The library's message, with the system's reason when it gave an errno ("Write failed" alone
// does not say that the disk is full).
[[noreturn]] void ThrowWithReason(archive* a, const std::string& what) {
  const int code = archive_errno(a);
  const char* message = archive_error_string(a);
  std::string text = what + ": " + (message ? message : "unknown archive error");
  if (code > 0) text += std::string(" (") + std::strerror(code) + ")";
  throw ArchiveWriteError(text, code > 0 ? code : 0);
}

void CopyEntryData(archive* in, archive* disk, archive_entry* entry, const std::string& name,
                   const ExtractOptions& options) {
  const bool sized = archive_entry_size_is_set(entry) != 0;
  const la_int64_t declared = archive_entry_size(entry);
  for (;;) {
    if (options.stop && options.stop->load(std::memory_order_relaxed)) throw ArchiveStopped("the unpack was stopped");
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    const int r = archive_read_data_block(in, &block, &size, &offset);
    if (r == ARCHIVE_EOF) return;
    if (r != ARCHIVE_OK) ThrowArchiveError(in, "cannot read '" + name + "' from the archive");
    if (sized && (offset < 0 || static_cast<std::uint64_t>(offset) + size > static_cast<std::uint64_t>(declared)))
      throw ArchiveError("cannot read '" + name + "' from the archive: its data runs past its declared size of " +
                         std::to_string(declared) + " bytes");
    if (archive_write_data_block(disk, block, size, offset) != ARCHIVE_OK)
      ThrowWithReason(disk, "cannot write '" + name + "'");
    if (options.bytesWritten) options.bytesWritten->fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
  }
}

// The temporary file of one file entry, removed unless it was renamed over its target.
class PendingFile {
 public:
  explicit PendingFile(const fs::path& target) : target_(target), path_(TemporaryBeside(target)) {}
  ~PendingFile() {
    std::error_code ec;
    if (!committed_) fs::remove(path_, ec);
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  const fs::path& path() const { return path_; }
  void Commit(const std::string& name) {
    std::error_code ec;
    fs::rename(path_, target_, ec);
    if (ec) throw ArchiveWriteError("cannot unpack '" + name + "': " + ec.message(), ec.value());
    committed_ = true;
  }

 private:
  static fs::path TemporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                   std::to_string(counter.fetch_add(1)) + ".unpacking");
  }

  fs::path target_;
  fs::path path_;
  bool committed_ = false;
};

void WriteFileEntry(archive* in, archive* disk, archive_entry* entry, const fs::path& target, const std::string& name,
                    const ExtractOptions& options) {
  PendingFile pending(target);
  archive_entry_copy_pathname(entry, pending.path().c_str());
  if (archive_write_header(disk, entry) < ARCHIVE_WARN) ThrowWithReason(disk, "cannot unpack '" + name + "'");
  try {
    CopyEntryData(in, disk, entry, name, options);
  } catch (...) {
    archive_write_finish_entry(disk);  // closes the temporary file, which `pending` then removes
    throw;
  }
  if (archive_write_finish_entry(disk) != ARCHIVE_OK) ThrowWithReason(disk, "cannot unpack '" + name + "'");
  pending.Commit(name);
}

}  // namespace

int MemoryArchiveSource::Open(archive* a) {
  return archive_read_open_memory(a, bytes_.data(), bytes_.size());
}

int FileArchiveSource::Open(archive* a) { return archive_read_open_filename(a, path_.c_str(), 64 * 1024); }

int StreamArchiveSource::Open(archive* a) {
  archive_read_set_callback_data(a, this);
  archive_read_set_read_callback(a, &StreamArchiveSource::Read);
  stream_.clear();
  if (stream_.tellg() >= 0) archive_read_set_seek_callback(a, &StreamArchiveSource::Seek);
  return archive_read_open1(a);
}

la_ssize_t StreamArchiveSource::Read(archive* a, void* self, const void** buffer) {
  auto* source = static_cast<StreamArchiveSource*>(self);
  source->stream_.read(source->buffer_.data(), static_cast<std::streamsize>(source->buffer_.size()));
  if (source->stream_.bad()) {
    archive_set_error(a, EIO, "the input stream failed");
    return -1;
  }
  *buffer = source->buffer_.data();
  return static_cast<la_ssize_t>(source->stream_.gcount());
}

la_int64_t StreamArchiveSource::Seek(archive*, void* self, la_int64_t offset, int whence) {
  auto* source = static_cast<StreamArchiveSource*>(self);
  std::istream& s = source->stream_;
  s.clear();
  const auto dir = whence == SEEK_SET ? std::ios::beg : whence == SEEK_CUR ? std::ios::cur : std::ios::end;
  s.seekg(offset, dir);
  if (s.fail()) return ARCHIVE_FATAL;
  return static_cast<la_int64_t>(s.tellg());
}

std::optional<std::string> RefusalOfEntryName(std::string_view name) {
  if (name.empty()) return "it has no name";
  if (IsSeparator(name.front())) return "its name is rooted";
  if (name.size() >= 2 && name[1] == ':') return "its name starts with a drive";
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (name.substr(start, end - start) == "..") return "its name has a '..' part";
    start = end + 1;
  }
  return std::nullopt;
}

void ExtractArchive(ArchiveKind kind, ArchiveSource& source, const fs::path& outFolder, const ExtractOptions& options) {
  fs::create_directories(outFolder);
  const fs::path root = fs::canonical(outFolder);

  Utf8NameScope utf8Names;
  ArchiveReader reader;
  archive* in = reader.get();
  if (kind == ArchiveKind::Zip) {
    archive_read_support_format_zip(in);
  } else if (kind == ArchiveKind::SevenZip) {
    archive_read_support_format_7zip(in);
  } else {
    archive_read_support_filter_gzip(in);
    archive_read_support_format_tar(in);
  }
  if (source.Open(in) != ARCHIVE_OK) ThrowArchiveError(in, "cannot open the archive");

  ArchiveWriter diskWriter(archive_write_disk_new());
  archive* disk = diskWriter.get();
  archive_write_disk_set_options(disk, kDiskFlags);

  for (;;) {
    archive_entry* entry = nullptr;
    const int r = archive_read_next_header(in, &entry);
    if (r == ARCHIVE_EOF) break;
    if (r < ARCHIVE_WARN || (r == ARCHIVE_WARN && options.headerWarningsAreErrors))
      ThrowArchiveError(in, "cannot read the archive");

    const std::string name = EntryName(entry);
    std::optional<std::string> refusal = RefusalOfEntryName(name);
    if (!refusal) refusal = RefusalOfKind(entry);
    const bool isFolder = archive_entry_filetype(entry) == AE_IFDIR;
    // lexically_normal drops "." parts and a folder's trailing '/'.
    const fs::path rel = fs::path(name).lexically_normal();
    if (!refusal) refusal = RefusalOfFolders(root, isFolder ? rel : rel.parent_path());
    if (refusal) {
      Skip(name, *refusal, options);
      continue;  // the reader skips the entry's data by itself
    }

    const fs::path target = root / rel;
    archive_entry_set_perm(entry, isFolder ? 0755 : 0644);
    if (!isFolder) {
      WriteFileEntry(in, disk, entry, target, name, options);
      continue;
    }
    archive_entry_copy_pathname(entry, target.c_str());
    if (archive_write_header(disk, entry) < ARCHIVE_WARN) ThrowWithReason(disk, "cannot unpack '" + name + "'");
    if (archive_write_finish_entry(disk) < ARCHIVE_WARN) ThrowWithReason(disk, "cannot unpack '" + name + "'");
  }
  diskWriter.Close("cannot finish unpacking");
}

}  // namespace Vantor::Utils::detail
