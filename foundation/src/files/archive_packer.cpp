// Archive writing on libarchive: zip (deflate) or pax tar inside gzip, written to the packer's
// temporary file. File data is copied through a 4096-byte buffer, so large files are never held whole.

#include "files/archive_packer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace Vantor::Utils::detail {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowErrno(const char* what, const fs::path& path, int error) {
  throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Names go in as the path's bytes, which the UTF-8 name scope makes the locale's own charset; the
// zip writer flags them as UTF-8.
void SetEntryName(archive_entry* entry, std::string_view name) {
  archive_entry_copy_pathname(entry, std::string(name).c_str());
}

archive* NewWriter(ArchiveKind kind) {
  archive* a = archive_write_new();
  if (!a) return nullptr;
  int r = ARCHIVE_OK;
  if (kind == ArchiveKind::Zip) {
    r = archive_write_set_format_zip(a);
    // Names are UTF-8 whatever the process locale, and flagged as such for readers.
    if (r == ARCHIVE_OK) r = archive_write_set_format_option(a, "zip", "hdrcharset", "UTF-8");
  } else {
    r = archive_write_set_format_pax_restricted(a);
    if (r == ARCHIVE_OK) r = archive_write_add_filter_gzip(a);
  }
  // No padding of the last block: the file ends where the archive does.
  if (r == ARCHIVE_OK) r = archive_write_set_bytes_in_last_block(a, 1);
  if (r != ARCHIVE_OK) {
    const std::string message = archive_error_string(a) ? archive_error_string(a) : "unsupported format";
    archive_write_free(a);
    throw ArchiveError("cannot set up the archive writer: " + message);
  }
  return a;
}

struct stat StatOrThrow(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) ThrowErrno("cannot read", path, errno);
  return st;
}

// Closes the descriptor on every path out of AddFile.
struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

ArchivePacker::ArchivePacker(ArchiveKind kind, const fs::path& archivePath)
    : file_(archivePath), writer_(NewWriter(kind)) {
  if (archive_write_open_fd(writer_.get(), file_.Descriptor()) != ARCHIVE_OK)
    ThrowArchiveError(writer_.get(), "cannot start the archive");
}

void ArchivePacker::AddFile(const fs::path& file, std::string_view entryName) {
  FdCloser in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) ThrowErrno("cannot read", file, errno);
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) ThrowErrno("cannot read", file, errno);
  if (!S_ISREG(st.st_mode)) ThrowErrno("cannot pack (not a plain file)", file, EINVAL);

  ArchiveEntry entry;
  SetEntryName(entry.get(), entryName);
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), 0644);
  archive_entry_set_size(entry.get(), st.st_size);
  archive_entry_set_mtime(entry.get(), st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  archive* a = writer_.get();
  if (archive_write_header(a, entry.get()) < ARCHIVE_WARN) ThrowArchiveError(a, "cannot add '" + file.string() + "'");

  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(in.fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot read", file, errno);
    }
    if (archive_write_data(a, buffer, static_cast<size_t>(n)) < 0)
      ThrowArchiveError(a, "cannot add '" + file.string() + "'");
  }
  if (archive_write_finish_entry(a) < ARCHIVE_WARN) ThrowArchiveError(a, "cannot add '" + file.string() + "'");
}

void ArchivePacker::AddFolder(const fs::path& folder, std::string_view entryName) {
  const struct stat st = StatOrThrow(folder);
  ArchiveEntry entry;
  SetEntryName(entry.get(), entryName);
  archive_entry_set_filetype(entry.get(), AE_IFDIR);
  archive_entry_set_perm(entry.get(), 0755);
  archive_entry_set_mtime(entry.get(), st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  archive* a = writer_.get();
  if (archive_write_header(a, entry.get()) < ARCHIVE_WARN)
    ThrowArchiveError(a, "cannot add the folder '" + folder.string() + "'");
  if (archive_write_finish_entry(a) < ARCHIVE_WARN)
    ThrowArchiveError(a, "cannot add the folder '" + folder.string() + "'");
}

void ArchivePacker::Finish() {
  writer_.Close("cannot finish the archive");
  file_.Commit();
}

std::string CleanZipEntryName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\\') c = '/';
  if (out.size() >= 2 && out[1] == ':') out.erase(0, 2);
  std::size_t lead = 0;
  while (lead < out.size() && out[lead] == '/') ++lead;
  out.erase(0, lead);
  return out;
}

}  // namespace Vantor::Utils::detail
