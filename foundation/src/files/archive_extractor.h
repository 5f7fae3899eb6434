#pragma once
// Safe unpacking of zip and tar.gz archives into a folder (the rules are in zip_helper.h).
// Private to the archive code.

#include <archive.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/bytes.h"
#include "foundation/files/zip_helper.h"

namespace Vantor::Utils::detail {

enum class ArchiveKind { Zip, TarGz, SevenZip };

// How strict an unpack is and what it reports. The defaults are ZipHelper's: refused entries are
// skipped with a warning.
struct ExtractOptions {
  // A refused entry (name, kind or folders) fails the whole unpack with ArchiveRefusal.
  bool refusalsAreErrors = false;
  // A warning on an entry header fails the unpack too (warnings on entry data always do).
  bool headerWarningsAreErrors = false;
  // Raised by the bytes of file data written, from the unpacking thread; may be null.
  std::atomic<std::int64_t>* bytesWritten = nullptr;
  // Checked between data blocks: once true, the unpack ends with ArchiveStopped. May be null.
  const std::atomic<bool>* stop = nullptr;
};

// A write to the disk failed; systemError is the errno when the system gave one (ENOSPC: full).
class ArchiveWriteError : public ArchiveError {
 public:
  ArchiveWriteError(const std::string& what, int systemError) : ArchiveError(what), systemError_(systemError) {}
  int systemError() const { return systemError_; }

 private:
  int systemError_;
};

// An entry that the rules refuse, under ExtractOptions::refusalsAreErrors.
class ArchiveRefusal : public ArchiveError {
 public:
  using ArchiveError::ArchiveError;
};

// ExtractOptions::stop was raised.
class ArchiveStopped : public ArchiveError {
 public:
  using ArchiveError::ArchiveError;
};

// Where archive bytes come from. Open() attaches the source to a new reader and returns the
// library's status; the source must outlive the reader.
class ArchiveSource {
 public:
  virtual ~ArchiveSource() = default;
  virtual int Open(archive* a) = 0;
};

class MemoryArchiveSource final : public ArchiveSource {
 public:
  explicit MemoryArchiveSource(ByteView bytes) : bytes_(bytes) {}
  int Open(archive* a) override;

 private:
  ByteView bytes_;
};

class FileArchiveSource final : public ArchiveSource {
 public:
  explicit FileArchiveSource(std::filesystem::path path) : path_(std::move(path)) {}
  int Open(archive* a) override;

 private:
  std::filesystem::path path_;
};

// Reads through the stream's own position; seeks when the stream can (zip central directory).
class StreamArchiveSource final : public ArchiveSource {
 public:
  explicit StreamArchiveSource(std::istream& stream) : stream_(stream) {}
  int Open(archive* a) override;

 private:
  static la_ssize_t Read(archive* a, void* self, const void** buffer);
  static la_int64_t Seek(archive* a, void* self, la_int64_t offset, int whence);

  std::istream& stream_;
  std::array<char, 64 * 1024> buffer_{};
};

// Why an entry name may not be unpacked ("is rooted", "has a '..' part", ...), or nullopt when it
// may. Both '/' and '\' count as separators here, so a name made on another system cannot slip by.
std::optional<std::string> RefusalOfEntryName(std::string_view name);

// Unpacks every acceptable entry of the archive into outFolder (created when missing). A file entry
// whose data runs past its declared size fails the unpack (and is not written).
void ExtractArchive(ArchiveKind kind, ArchiveSource& source, const std::filesystem::path& outFolder,
                    const ExtractOptions& options = {});

}  // namespace Vantor::Utils::detail
