#pragma once
// The plain file operations of the download client: partial files written piece by piece, and the
// copy of block files into the joined file.
//
// Writes are gathered into pieces of kWriteBuffer bytes: a killed run loses at most that much of what
// it received (the next run asks for it again); every other ending flushes first.
//
// Errors are returned as text (empty: success), never thrown: they end a download, not a thread.
// Threads: any; one thread per object.

#include <atomic>
#include <cstdint>
#include <string>

namespace Vantor::Update::detail {

class RawFile {
 public:
  enum class Mode { Truncate, Keep };
  static constexpr std::size_t kWriteBuffer = 256u * 1024u;

  RawFile() = default;
  ~RawFile();
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;

  // Opens (creating when missing) for writing at its end; Truncate empties it first. Empty text on
  // success.
  std::string Open(const std::string& path, Mode mode);
  bool IsOpen() const { return fd_ >= 0; }
  // The length written so far (flushed or not).
  std::int64_t Length() const { return end_ + static_cast<std::int64_t>(pending_.size()); }
  // Appends bytes (gathered; see Flush). Empty text on success.
  std::string Write(const char* data, std::size_t size);
  std::string Flush();
  // Appends the whole file at path; stops early (returning "cancelled") when cancelled is set.
  std::string AppendFile(const std::string& path, const std::atomic<bool>& cancelled);
  // Flushes and closes.
  std::string Close();

 private:
  std::string WriteAt(std::int64_t offset, const char* data, std::size_t size);

  int fd_ = -1;
  std::string path_;
  std::int64_t end_ = 0;  // the flushed length
  std::string pending_;   // written but not yet flushed
};

// Replaces to with from in one step (rename). Empty text on success.
std::string RenameOver(const std::string& from, const std::string& to);
// Cuts the file at path to length. Empty text on success.
std::string TruncateFile(const std::string& path, std::int64_t length);
// Removes path when it exists; true when a file was removed.
bool RemoveIfExists(const std::string& path);
// The length of a regular file, or -1.
std::int64_t FileLength(const std::string& path);
// Creates the folder of a file path when missing. Empty text on success.
std::string CreateParentFolder(const std::string& filePath);

}  // namespace Vantor::Update::detail
