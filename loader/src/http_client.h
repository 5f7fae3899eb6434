#pragma once
// HttpClient: the loader's HTTP transport. One worker thread drives every transfer through one
// libcurl multi handle; the main thread only hands a call over (Start) and polls the transfer's done
// flag once per frame from the operation that owns it. Nothing here blocks the main thread: Start
// queues the call and wakes the worker; the result (status, headers, body and, when asked, a decoded
// picture or sound) is filled on the worker and published by one release store of the done flag.
//
// Decoding a texture (PNG) or an audio clip (WAV) happens on the worker too, so the main thread only
// wraps the decoded data in an engine object.
//
// Protocols: http and https (also on redirects, at most 8 followed); file only for calls that allow it
// (the older one-object download reads local files by "file://" URL).
//
// Lifetime: the client is process-wide and made on first use; its destructor (at exit) stops the
// worker and drops transfers still running (they never complete). A transfer is shared between the
// worker and its owner, so neither can dangle. Cancel() asks the worker to drop a transfer early.
//
// Thread: Start and Cancel from any thread; a transfer's Outcome() only after IsDone() returned true.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/texture.h"

namespace Vantor::Loader::detail {

enum class HttpDecode { None, Texture, AudioClip };

struct HttpPart {
  std::string name;
  std::string value;
  std::string fileName;     // a file part when not empty
  std::string contentType;  // of a file part
};

struct HttpCall {
  std::string method = "GET";  // GET, POST or PUT
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
  std::string body;                                           // POST / PUT body (unless multipart)
  std::string contentType;                                    // of the body; empty: none set
  std::vector<HttpPart> multipart;                            // non-empty: a multipart/form-data POST
  bool allowFile = false;
  HttpDecode decode = HttpDecode::None;
};

struct HttpOutcome {
  // Transport failure (no answer): curl's text, e.g. "Could not resolve host: x". Empty otherwise.
  std::string transportError;
  long status = 0;         // 0 when there was no HTTP answer (also for file:// reads)
  std::string statusText;  // "404 Not Found"
  std::map<std::string, std::string> responseHeaders;
  std::string body;
  // The decoded body when the call asked for it; decodeError says why not.
  std::optional<engine::TextureData> texture;
  std::optional<engine::AudioClipData> audio;
  std::string decodeError;
};

class HttpTransfer {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Valid once IsDone(); the owner may move the body out.
  HttpOutcome& Outcome() { return outcome_; }
  // Bytes of the body received so far (any thread).
  std::uint64_t Received() const { return received_.load(std::memory_order_relaxed); }

 private:
  friend class HttpClient;
  friend struct ActiveTransfer;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  std::atomic<std::uint64_t> received_{0};
  HttpOutcome outcome_;
};

class HttpClient {
 public:
  static std::shared_ptr<HttpTransfer> Start(HttpCall call);
  static void Cancel(const std::shared_ptr<HttpTransfer>& transfer);

  struct Impl;

 private:
  static Impl& Instance();
};

// What the engine's HTTP request would report as its error: the transport failure, or for an
// answer of status 400 or above its status text ("404 Not Found"); empty otherwise.
std::string HttpErrorText(const HttpOutcome& outcome);

// WAV (RIFF, 16-bit PCM) to an audio clip's data; throws std::runtime_error with the reason.
engine::AudioClipData DecodeWav(const std::string& bytes);

}  // namespace Vantor::Loader::detail
