#pragma once
// Whole-file reads and crash-safe writes of the files written for the player.
//
// A write goes to a new temporary file in the target's own folder (so the final rename stays on one
// file system), is flushed to the device, and is then renamed over the target. A crash or a failed
// write therefore leaves either the old file or the new one, never half of either, and the temporary
// file is removed on every failure path.
//
// Errors are std::filesystem::filesystem_error carrying the path and the system's error code.
// Threads: every function may run on any thread; an AtomicFileWriter is used by one thread at a time.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "foundation/bytes.h"

namespace Vantor::Utils {

class AtomicFileWriter {
 public:
  // Creates the temporary file beside target. The target's folder must exist. The temporary file
  // is opened exclusively and never through a symbolic link.
  explicit AtomicFileWriter(std::filesystem::path target);
  // Removes the temporary file unless Commit succeeded.
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Appends bytes at the current end of what has been written.
  void Write(ByteView bytes);
  // Writes bytes at offset (an archive's sparse blocks skip ahead; the gap reads as zeros).
  void WriteAt(std::uint64_t offset, ByteView bytes);
  // Sets the final length (a sparse file that ends in a hole).
  void Resize(std::uint64_t length);
  // The open temporary file, for writers that take a descriptor (valid until Commit or destruction).
  int Descriptor() const { return fd_; }

  // Flushes the data to the device, closes the file and renames it over the target. After a
  // failure the target is untouched and the temporary file is gone.
  void Commit();

  const std::filesystem::path& Target() const { return target_; }

 private:
  void CloseQuietly() noexcept;

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
  std::uint64_t end_ = 0;
  bool committed_ = false;
};

// Replaces path's content with bytes through an AtomicFileWriter. The folder must exist.
void WriteFileAtomically(const std::filesystem::path& path, ByteView bytes);

// Deletes every file under folder, in all its sub-folders (links are deleted, not followed); the
// folders stay. Nothing happens when folder is not a real folder. Errors throw filesystem_error.
void DeleteFilesUnder(const std::filesystem::path& folder);

// Every byte of a regular file; nullopt when no regular file exists at path (a missing file, or a
// folder). A file that exists but cannot be read throws.
std::optional<Bytes> ReadFileBytes(const std::filesystem::path& path);

}  // namespace Vantor::Utils
