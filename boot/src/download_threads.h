#pragma once
// The download layer's worker threads and the files they write.
//
// Download threads are detached: a thread that raises a completion may see its client released (and
// reused) from inside that completion, so nothing may ever join it from the client. Instead every
// thread is counted here, and WaitForDownloadThreads lets shutdown code and tests wait for the
// stragglers. A thread body touches only state it co-owns (shared_ptr), never a client object.
//
// Leases: a cancelled transfer stops at its next chunk, not at once, while a new transfer of the same
// file may already have started. Every writer of a download file (the ".tmp" of a single stream, a
// block file, the joined target) therefore holds a lease on its path; a second writer waits, on its
// own thread, until the first has let go (or its own transfer is cancelled).
//
// Threads: every function here may run on any thread.

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace Vantor::Update::detail {

// Starts body on a new counted, detached thread. Exceptions escaping body are logged.
void StartDownloadThread(std::function<void()> body);
// Waits until no counted thread runs; false on timeout.
bool WaitForDownloadThreads(std::chrono::milliseconds timeout);
int LiveDownloadThreads();

class FileLease {
 public:
  // Waits until no other lease holds path (compared as an absolute, normalised path) or cancelled
  // becomes true; Held() tells which.
  FileLease(const std::string& path, const std::atomic<bool>& cancelled);
  ~FileLease();
  FileLease(const FileLease&) = delete;
  FileLease& operator=(const FileLease&) = delete;

  bool Held() const { return held_; }

 private:
  std::string key_;
  bool held_ = false;
};

}  // namespace Vantor::Update::detail
