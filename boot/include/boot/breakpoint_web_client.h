#pragma once
// BreakpointWebClient: downloads one file over HTTP on background threads, either as one stream or as
// several byte ranges ("blocks") fetched in parallel, one thread each, resuming blocks from what
// earlier, interrupted runs left on disk.
//
// Files next to a target F (all in F's folder):
//   F + ".tmp"              the file being written: a single stream, or the blocks being joined;
//                           renamed over F when complete.
//   F + "." + i + ".tmp"    the bytes of block i received so far (i from 0), kept across runs to resume;
//                           deleted after joining, when damaged, or when the validator changed.
//   F + ".etag"             the server's validator (ETag, else Last-Modified), UTF-8 without a line end;
//                           a stale validator throws the block files away.
//
// Rules this client keeps:
// - One completion per operation, at most: DownloadFileCompleted is raised exactly once for an
//   operation that ends (success or error), never for one that was cancelled. After CancelAsync or
//   Dispose returns, no event of the cancelled operation is raised or still running (except one that
//   the calling thread itself is inside), and its threads never join or rename anything.
// - A block is accepted only from a 206 answer whose Content-Range is the range asked for. A server
//   that answers a block with 200 (it ignores ranges, or the file changed since the length request)
//   makes the whole download start over as one stream. So does an unknown or zero length.
// - Any HTTP status other than 200 (single stream) or 206 (block) is an error; nothing of such an
//   answer is written.
// - Each use has exactly its own handlers: a started operation keeps the handlers set when it started;
//   later Set calls affect later operations.
//
// Threads: public calls on any thread, one caller at a time (the owner's duty). Events run on the
// download threads, one at a time per operation; handlers must hand results to the main thread
// themselves. Do not call CancelAsync or Dispose while holding a lock that a handler takes.
// The length request (GetContentLength) blocks its caller; the Async calls never block.

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Vantor::Update {

namespace detail {
struct ClientCore;
}

enum class DownloadErrorKind {
  Network,       // connection or protocol failure
  TimedOut,      // a request time-out ran out
  HttpStatus,    // the server answered with a status this download cannot use
  ShortBody,     // "download fail uri:{0} ": fewer bytes than announced
  LongBody,      // "file is wrong!uri:{0}  ": more bytes than announced
  CacheFile,     // a damaged partial file (see CacheFileException)
  RangeIgnored,  // a block was answered without its range (handled inside: the download goes on as one stream)
  File,          // a local file could not be written or renamed
};

struct DownloadError {
  DownloadErrorKind kind = DownloadErrorKind::Network;
  std::string message;
  std::string fileName;  // CacheFile: the damaged ".tmp" file; otherwise empty
  int httpStatus = 0;    // HttpStatus: the status received
};

// A partial file that cannot be right: it is deleted before the download reports the error.
class CacheFileException : public std::runtime_error {
 public:
  CacheFileException(const std::string& message, std::string fileName)
      : std::runtime_error(message), fileName_(std::move(fileName)) {}
  const std::string& fileName() const { return fileName_; }

 private:
  std::string fileName_;
};

struct DownloadingProgressChangedEventArgs {
  std::int64_t BytesReceived = 0;         // cumulative over every block of the download
  std::int32_t BytesRead = 0;             // the bytes of the piece that caused this event
  std::int64_t TotalBytesToReceive = -1;  // -1: unknown
  const std::any* userState = nullptr;    // valid during the event

  // BytesReceived * 100 / TotalBytesToReceive; 0 while the total is unknown (or 0).
  int ProgressPercentage() const;
  const std::any& UserState() const;
};

struct DownloadFileCompletion {
  std::optional<DownloadError> error;   // none: the target file is complete
  const std::any* userState = nullptr;  // valid during the event
  std::int64_t totalBytes = -1;         // the announced length; -1 when none was announced

  const std::any& UserState() const;
};

struct WebRequestSettings {
  std::chrono::milliseconds timeout{100000};           // until the response head, connecting included
  std::chrono::milliseconds readWriteTimeout{300000};  // the longest pause inside a body
};

struct WebCredentials {
  std::string userName;
  std::string password;
};

class BreakpointWebClient {
 public:
  using ProgressHandler =
      std::function<void(BreakpointWebClient& sender, const DownloadingProgressChangedEventArgs& e)>;
  using CompletedHandler = std::function<void(BreakpointWebClient& sender, const DownloadFileCompletion& e)>;

  static constexpr const char* kBusyMessage = "WebClient does not support conccurent I/O operations.";

  BreakpointWebClient();
  virtual ~BreakpointWebClient();
  BreakpointWebClient(const BreakpointWebClient&) = delete;
  BreakpointWebClient& operator=(const BreakpointWebClient&) = delete;

  // Request headers copied into every request of the operations started afterwards.
  std::map<std::string, std::string> headers;
  // Basic authentication for the operations started afterwards; none by default.
  std::optional<WebCredentials> credentials;

  void SetDownloadProgressChanged(ProgressHandler handler);
  void SetDownloadFileCompleted(CompletedHandler handler);
  void ClearHandlers();

  // One stream into fileName + ".tmp", renamed to fileName when complete. Throws std::invalid_argument
  // ("address" / "fileName") for an empty argument and std::logic_error(kBusyMessage) while busy.
  // Creates the target's folder when missing.
  void DownloadFileAsync(const std::string& address, const std::string& fileName, std::any userToken = {});
  // maxThreading blocks (at least 1; std::invalid_argument otherwise), after a length request made on a
  // download thread. A length request that fails completes the operation with its error.
  void DownloadFileMultiAsync(const std::string& address, const std::string& fileName, std::any userToken,
                              int maxThreading);
  void DownloadFileMultiAsync(const std::string& address, const std::string& fileName, int maxThreading) {
    DownloadFileMultiAsync(address, fileName, {}, maxThreading);
  }

  // Cancels the running operation (see the rules above); the client is idle afterwards.
  void CancelAsync();
  // Cancels whatever runs. The client stays usable.
  virtual void Dispose();

  bool IsBusy() const;
  // The headers of the last length request (a copy).
  std::vector<std::pair<std::string, std::string>> ResponseHeaders() const;

  // Asks the server for the length of address (a GET whose body is not read; ResponseHeaders then
  // holds its headers).
  // Blocks until answered. On any failure the error is set and the length is 0; -1 when the server
  // announces no length.
  std::int64_t GetContentLength(const std::string& address, std::string& error);

  // Waits until every download thread of the process has ended (shutdown and tests); false on timeout.
  static bool WaitForAllThreads(std::chrono::milliseconds timeout);

 protected:
  // The request settings for an address. WebDownload sets both time-outs.
  virtual WebRequestSettings GetWebRequest(const std::string& address) const;

 private:
  void StartOperation(const std::string& address, const std::string& fileName, std::any userToken, int blocks);

  std::shared_ptr<detail::ClientCore> core_;
};

}  // namespace Vantor::Update
