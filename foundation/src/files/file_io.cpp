// Crash-safe writes: temporary file, fsync, rename. POSIX calls are used directly because the
// standard streams can neither open exclusively without following links nor flush to the device.

#include "foundation/files/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace Vantor::Utils {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowErrno(const char* what, const fs::path& path, int error) {
  throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Hidden, unique per process and call, and recognisable as ours if a crash leaves one behind.
fs::path TempNameFor(const fs::path& target) {
  static std::atomic<std::uint64_t> counter{0};
  const std::uint64_t n = counter.fetch_add(1, std::memory_order_relaxed);
  std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) + "." + std::to_string(n) + ".tmp";
  return target.parent_path() / name;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(fs::path target) : target_(std::move(target)) {
  // A name taken by a leftover of another process is skipped, not reused.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = TempNameFor(target_);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EEXIST) ThrowErrno("cannot create a temporary file", temp_, errno);
  }
  ThrowErrno("cannot create a temporary file", temp_, EEXIST);
}

AtomicFileWriter::~AtomicFileWriter() {
  CloseQuietly();
  if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

void AtomicFileWriter::CloseQuietly() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void AtomicFileWriter::Write(ByteView bytes) { WriteAt(end_, bytes); }

void AtomicFileWriter::WriteAt(std::uint64_t offset, ByteView bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot write", target_, errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (offset + done > end_) end_ = offset + done;
}

void AtomicFileWriter::Resize(std::uint64_t length) {
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) ThrowErrno("cannot set the length of", target_, errno);
  end_ = length;
}

void AtomicFileWriter::Commit() {
  if (::fsync(fd_) != 0) ThrowErrno("cannot flush", target_, errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) ThrowErrno("cannot close", target_, errno);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) ThrowErrno("cannot replace", target_, errno);
  committed_ = true;
}

void WriteFileAtomically(const fs::path& path, ByteView bytes) {
  AtomicFileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

std::optional<Bytes> ReadFileBytes(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowErrno("cannot open", path, errno);
  Bytes out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      ThrowErrno("cannot read", path, error);
    }
    out.insert(out.end(), buffer, buffer + n);
  }
  ::close(fd);
  return out;
}

void DeleteFilesUnder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
  // Collected first: removing entries while the iterator walks them is not defined.
  std::vector<fs::path> doomed;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
    if (!it->is_directory(ec) || it->is_symlink(ec)) doomed.push_back(it->path());
  }
  for (const fs::path& path : doomed) fs::remove(path);
}

}  // namespace Vantor::Utils
