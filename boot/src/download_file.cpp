#include "download_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace Vantor::Update::detail {

namespace {

std::string SystemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

}  // namespace

RawFile::~RawFile() { Close(); }

std::string RawFile::Open(const std::string& path, Mode mode) {
  if (fd_ >= 0) Close();
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
  if (mode == Mode::Truncate) flags |= O_TRUNC;
  fd_ = ::open(path.c_str(), flags, 0644);
  if (fd_ < 0) return SystemError("cannot open", path);
  path_ = path;
  pending_.clear();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return SystemError("cannot read", path);
  end_ = static_cast<std::int64_t>(st.st_size);
  return {};
}

std::string RawFile::Write(const char* data, std::size_t size) {
  if (pending_.size() + size > kWriteBuffer) {
    if (std::string error = Flush(); !error.empty()) return error;
    if (size >= kWriteBuffer) {
      std::string error = WriteAt(end_, data, size);
      if (error.empty()) end_ += static_cast<std::int64_t>(size);
      return error;
    }
  }
  if (pending_.capacity() < kWriteBuffer) pending_.reserve(kWriteBuffer);
  pending_.append(data, size);
  return {};
}

std::string RawFile::Flush() {
  if (pending_.empty()) return {};
  std::string error = WriteAt(end_, pending_.data(), pending_.size());
  if (error.empty()) end_ += static_cast<std::int64_t>(pending_.size());
  pending_.clear();
  return error;
}

std::string RawFile::WriteAt(std::int64_t offset, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::pwrite(fd_, data, size, static_cast<off_t>(offset));
    if (written < 0) {
      if (errno == EINTR) continue;
      return SystemError("cannot write", path_);
    }
    data += written;
    offset += written;
    size -= static_cast<std::size_t>(written);
  }
  return {};
}

std::string RawFile::AppendFile(const std::string& path, const std::atomic<bool>& cancelled) {
  if (std::string error = Flush(); !error.empty()) return error;
  int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return SystemError("cannot open", path);
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    std::string error = SystemError("cannot read", path);
    ::close(in);
    return error;
  }
  // The kernel copies between the files without a trip through user space where it can; pieces
  // stay small enough that a cancel is seen promptly.
  constexpr std::size_t kPiece = 8u << 20;
  off_t inOffset = 0;
  off_t outOffset = static_cast<off_t>(end_);
  std::int64_t left = st.st_size;
  bool kernelCopy = true;
  std::vector<char> buffer;
  std::string error;
  while (left > 0 && error.empty()) {
    if (cancelled.load()) {
      error = "cancelled";
      break;
    }
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(left, kPiece));
    ssize_t copied = -1;
    if (kernelCopy) {
      copied = ::copy_file_range(in, &inOffset, fd_, &outOffset, want, 0);
      if (copied < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        kernelCopy = false;
        continue;
      }
      if (copied < 0 && errno == EINTR) continue;
      if (copied <= 0) error = copied < 0 ? SystemError("cannot copy", path) : "unexpected end of " + path;
    } else {
      buffer.resize(32768);
      ssize_t got = ::pread(in, buffer.data(), std::min(want, buffer.size()), inOffset);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        error = got < 0 ? SystemError("cannot read", path) : "unexpected end of " + path;
        break;
      }
      error = WriteAt(outOffset, buffer.data(), static_cast<std::size_t>(got));
      copied = got;
      inOffset += got;
      outOffset += got;
    }
    if (copied > 0) left -= copied;
  }
  ::close(in);
  end_ = outOffset;
  return error;
}

std::string RawFile::Close() {
  if (fd_ < 0) return {};
  std::string error = Flush();
  int result = ::close(fd_);
  fd_ = -1;
  if (result != 0 && error.empty()) error = SystemError("cannot close", path_);
  return error;
}

std::string RenameOver(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return SystemError("cannot rename to", to) + " from " + from;
  return {};
}

std::string TruncateFile(const std::string& path, std::int64_t length) {
  if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) return SystemError("cannot cut", path);
  return {};
}

bool RemoveIfExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

std::int64_t FileLength(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

std::string CreateParentFolder(const std::string& filePath) {
  std::filesystem::path parent = std::filesystem::path(filePath).parent_path();
  if (parent.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
  if (ec) return "cannot create folder " + parent.string() + ": " + ec.message();
  return {};
}

}  // namespace Vantor::Update::detail
