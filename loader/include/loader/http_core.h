#pragma once
// HttpCore: the process's one HTTP client. One worker thread drives every transfer through one libcurl
// multi handle; the loader's operations, the downloads in boot/ and the platform's uploads all send
// through it, and libcurl is initialised once, here.
//
// Two ways to wait for an answer:
// - Start() hands a call to the worker and returns at once; the owner polls IsDone() (the main
//   thread's way: the loader's per-frame pass, the platform's upload queue). The body is kept in
//   memory; a picture or a sound is decoded on the worker when the call asks for it.
// - Fetch() runs a call to its end on the calling thread, which waits, handing the response head and
//   the body piece by piece to a sink on that same thread (the resumable downloads' way: each block
//   runs on a thread of its own and writes its file from there). Never call it on the main thread.
//   The worker holds about kStreamWindowBytes of a streamed body for its sink and pauses the
//   transfer while the sink catches up, so a slow disk never makes the body pile up in memory.
//
// Protocols: http and https (also on redirects); file only for calls that allow it (the older
// one-object download reads local files by "file://" URL).
//
// Lifetime: the worker lives from the first call to the end of the process. When it stops (at exit)
// it ends the transfers still running as failed, and later calls fail at once, so a thread still
// waiting never hangs. A transfer is shared between the worker and its owner, so neither can dangle;
// a transfer nobody holds any more still runs to its end (a fire-and-forget post).
//
// Thread: Start, Cancel and a transfer's Received from any thread; a transfer's Outcome only after
// IsDone() returned true; Fetch and HttpTransfer::Wait on any thread but the main thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"

namespace Vantor::Loader {

namespace detail {
struct HttpExchange;
class HttpStream;
struct HttpWorker;
}  // namespace detail

enum class HttpDecode { None, Texture, AudioClip };

struct HttpPart {
  std::string name;
  std::string value;
  std::string fileName;     // a file part when not empty
  std::string contentType;  // of a file part
};

// "Range: bytes=first-last", sent after the call's own headers.
struct HttpRange {
  std::int64_t first = 0;
  std::int64_t last = 0;
};

// Zero turns a limit off.
struct HttpTimeouts {
  std::chrono::milliseconds connect{0};   // to connect (0: libcurl's own limit)
  std::chrono::milliseconds response{0};  // from the start until the first line of the answer
  std::chrono::milliseconds read{0};      // the longest pause in the answer once it started
  std::chrono::milliseconds total{0};     // the whole exchange
};

struct HttpCall {
  std::string method = "GET";  // GET, HEAD, POST or PUT
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
  std::optional<HttpRange> range;
  std::string ifRange;          // "If-Range", sent after the range; empty: none
  std::string body;             // POST / PUT body (unless multipart)
  std::string contentType;      // of the body; empty: none set (a PUT then says application/octet-stream)
  std::vector<HttpPart> multipart;  // non-empty: a multipart/form-data POST
  std::string userPassword;     // "user:password" for basic authentication; empty: none
  HttpTimeouts timeouts;
  long maxRedirects = 8;        // redirects followed; 0: a redirect is the answer
  std::size_t pieceSize = 0;    // a Fetch's largest piece for its sink; 0: as libcurl hands them over
  // A GET whose body is not read: the exchange ends, completed, once the final response head has
  // arrived (hosts that sign their URLs for GET refuse HEAD).
  bool stopAfterHead = false;
  // False: a connection of its own, closed after the exchange (as a client that opens one per
  // request would); true: connections are kept and shared between calls to the same host.
  bool keepConnection = true;
  bool allowFile = false;
  HttpDecode decode = HttpDecode::None;
};

// The head of the final response (a redirect or an interim "100 Continue" starts it afresh).
struct HttpHead {
  long status = 0;         // 0 when there was no HTTP answer (also for file:// reads)
  std::string statusText;  // "404 Not Found"
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received
  std::int64_t contentLength = -1;  // -1: not announced (or the body is chunked)

  // The first header of that name (case-insensitive); empty when absent.
  std::string Header(std::string_view name) const;
};

enum class HttpEnd {
  Completed,  // the exchange ended normally (any status: the caller judges it)
  Cancelled,  // Cancel() or the caller's cancel flag
  Stopped,    // the sink of a Fetch asked to stop
  TimedOut,   // a time-out of the call ran out
  Failed,     // no answer, or a broken one (transportError says why)
};

struct HttpOutcome {
  HttpEnd end = HttpEnd::Failed;
  // Why the exchange did not complete: libcurl's text ("Could not resolve host: x"), "cancelled", "the
  // request timed out". Empty when it completed.
  std::string transportError;
  HttpHead head;
  std::string body;  // empty for a Fetch: the sink had it
  bool bodyCutShort = false;  // the peer closed before the announced length
  // The decoded body when the call asked for it; decodeError says why not.
  std::optional<engine::TextureData> texture;
  std::optional<engine::AudioClipData> audio;
  std::string decodeError;
};

class HttpTransfer {
 public:
  HttpTransfer();
  ~HttpTransfer();

  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Blocks until IsDone() (not on the main thread).
  void Wait() const { done_.wait(false, std::memory_order_acquire); }
  // Valid once IsDone(); the owner may move the body out.
  HttpOutcome& Outcome() { return outcome_; }
  // Bytes of the body received so far (any thread).
  std::uint64_t Received() const { return received_.load(std::memory_order_relaxed); }

 private:
  friend class HttpCore;
  friend struct detail::HttpExchange;
  friend struct detail::HttpWorker;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  std::atomic<std::uint64_t> received_{0};
  HttpOutcome outcome_;
  std::unique_ptr<detail::HttpStream> stream_;  // a Fetch's hand-over of the body; null for Start
};

// What a Fetch hands over, on the thread that called it.
class HttpBodySink {
 public:
  virtual ~HttpBodySink() = default;
  // The final response head, before its first body byte (or at the end when there is no body).
  // False stops the exchange (HttpEnd::Stopped).
  virtual bool OnHead(const HttpHead& head) {
    (void)head;
    return true;
  }
  // One piece of the body, in order (at most the call's pieceSize). False stops the exchange.
  virtual bool OnData(const char* data, std::size_t size) = 0;
};

class HttpCore {
 public:
  static constexpr std::size_t kStreamWindowBytes = 1u << 20;

  static std::shared_ptr<HttpTransfer> Start(HttpCall call);
  // Ends a transfer early (HttpEnd::Cancelled); nothing for one already done.
  static void Cancel(const std::shared_ptr<HttpTransfer>& transfer);
  // Runs call to its end on this thread. The exchange is cancelled once `cancelled` reads true (seen
  // before every piece and at least every 50 ms while nothing arrives). The outcome's body is empty.
  static HttpOutcome Fetch(HttpCall call, HttpBodySink& sink, const std::atomic<bool>& cancelled);

 private:
  static std::shared_ptr<HttpTransfer> Launch(std::shared_ptr<HttpTransfer> transfer, HttpCall call);
  // Lets a Fetch's paused transfer go on once its sink has taken what was waiting.
  static void Resume(const std::shared_ptr<HttpTransfer>& transfer);
};

// What the engine's HTTP request would report as its error: the transport failure, or for an
// answer of status 400 or above its status text ("404 Not Found"); empty otherwise.
std::string HttpErrorText(const HttpOutcome& outcome);

}  // namespace Vantor::Loader
