// The worker owns the multi handle and every easy handle. Calls reach it through a locked queue and a
// curl_multi_wakeup; finished transfers are decoded (when asked) and published with a release store
// of their done flag, which the main thread polls. Response headers are collected per response, and
// a new status line (a redirect or a "100 Continue") starts them afresh, so only the final
// response's headers remain.

#include "http_client.h"

#include <curl/curl.h>
#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/content/content_error.h"
#include "engine/core/log.h"

namespace Vantor::Loader::detail {

namespace {

// Finish reports a chain with more hops than this as a transport error, because curl then ends the
// transfer with a failure code.
constexpr long kMaxRedirects = 8;
constexpr long kReceiveBufferBytes = 512 * 1024;
// 256 MiB. OnHeader reserves nothing for a longer announced length, and the body then grows as
// data arrives.
constexpr std::uint64_t kMaxReserveBytes = 256ull << 20;

// A large body is received into huge pages where the system offers them: touching 100 MiB page by
// page costs more than the transfer itself on loopback.
void ReserveBody(std::string& body, std::size_t length) {
  // Only the capacity changes and the size stays 0, so OnBody's appends still start at the front
  // of the buffer.
  body.reserve(length);
  constexpr std::uintptr_t kHugePage = 2u << 20;
  if (length < 4 * kHugePage) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(body.data());
  // Only whole 2 MiB pages inside the buffer are advised: begin rounds up and the end rounds down.
  // With begin at 3 MiB and a length of 10 MiB, first is 4 MiB and last is 12 MiB, so 8 MiB are
  // advised and the ragged ends keep normal pages. The result of madvise is ignored because the
  // body works either way.
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + length) & ~(kHugePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter because tolower is undefined for a negative char, and header bytes
           // above 127 can be negative.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string Trim(std::string_view text) {
  std::size_t a = 0, b = text.size();
  while (a < b && (text[a] == ' ' || text[a] == '\t' || text[a] == '\r' || text[a] == '\n')) ++a;
  while (b > a && (text[b - 1] == ' ' || text[b - 1] == '\t' || text[b - 1] == '\r' || text[b - 1] == '\n')) --b;
  return std::string(text.substr(a, b - a));
}

// Runs on the worker before the transfer is published. A decoder's exception must not leave the
// worker thread, so it becomes decodeError, while the status and the body stay as received.
void DecodeBody(const HttpCall& call, HttpOutcome& out) {
  if (call.decode == HttpDecode::None || !out.transportError.empty()) return;
  if (out.status != 0 && out.status != 200) return;
  try {
    if (call.decode == HttpDecode::Texture) {
      std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(out.body.data()), out.body.size());
      out.texture = engine::DecodePng(bytes, call.url);
    } else {
      out.audio = DecodeWav(out.body);
    }
  } catch (const std::exception& e) {
    out.decodeError = e.what();
  }
}

}  // namespace

// One running transfer on the worker.
struct ActiveTransfer {
  std::shared_ptr<HttpTransfer> transfer;
  HttpCall call;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the mime data and the header list. A
  // handle that was added to the multi handle must be removed from it before this runs, as Run
  // does on each path.
  ~ActiveTransfer() {
    if (easy) curl_easy_cleanup(easy);
    if (mime) curl_mime_free(mime);
    if (headers) curl_slist_free_all(headers);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<ActiveTransfer*>(self);
    // Returning fewer bytes than were offered makes curl abort the transfer, so a cancel stops a
    // busy download at its next block.
    if (t->transfer->cancelled_.load(std::memory_order_relaxed)) return 0;
    const std::size_t n = size * count;
    t->transfer->outcome_.body.append(data, n);
    // A progress count only. The relaxed order makes no promise about the body, which may be read
    // only after the done flag.
    t->transfer->received_.fetch_add(n, std::memory_order_relaxed);
    return n;
  }

  // Curl calls this once per header line, line ending included. Lines with neither a status nor a
  // colon, such as the blank line that ends the headers, are accepted and ignored.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<ActiveTransfer*>(self);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    HttpOutcome& out = t->transfer->outcome_;
    if (line.starts_with("HTTP/")) {
      out.responseHeaders.clear();
      std::size_t space = line.find(' ');
      // "HTTP/1.1 404 Not Found" gives "404 Not Found": the number stays in the text, and
      // HttpErrorText relies on that.
      out.statusText = space == std::string_view::npos ? std::string() : Trim(line.substr(space + 1));
    } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
      std::string name = Trim(line.substr(0, colon));
      std::string value = Trim(line.substr(colon + 1));
      if (EqualsNoCase(name, "content-length")) {
        // Grow the body once for a known length; a false length costs at most a bounded reserve.
        try {
          // stoull throws for text without a leading number and for a value out of range. The
          // catch drops only the reserve, and the header is still stored below.
          const std::uint64_t length = std::stoull(value);
          if (length <= kMaxReserveBytes) ReserveBody(out.body, static_cast<std::size_t>(length));
        } catch (const std::exception&) {
        }
      }
      // A repeated name overwrites the earlier value. The value is moved out here, so the length
      // has to be read before this line.
      if (!name.empty()) out.responseHeaders[std::move(name)] = std::move(value);
    }
    return n;
  }

  // Builds the easy handle; false (with the reason in the outcome) when curl refuses the call.
  bool Setup() {
    // Runs on the worker. The raw pointers to this object given to curl below stay valid because
    // the object lives on the heap and only its unique_ptr moves between containers.
    easy = curl_easy_init();
    if (!easy) {
      transfer->outcome_.transportError = "cannot create an HTTP transfer";
      return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, call.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps curl from using signals for its time-outs, which would affect the whole multi-threaded
    // process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &ActiveTransfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ActiveTransfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, call.allowFile ? "http,https,file" : "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);

    for (const auto& [name, value] : call.headers) {
      std::string line = name + ": " + value;
      headers = curl_slist_append(headers, line.c_str());
    }
    // curl would otherwise wait for "100 Continue" before sending a larger body.
    headers = curl_slist_append(headers, "Expect:");

    // Multipart parts take precedence: method, body and contentType are not looked at when there
    // are any. A method that matches none of the branches is sent as curl's default, GET.
    if (!call.multipart.empty()) {
      mime = curl_mime_init(easy);
      for (const HttpPart& part : call.multipart) {
        curl_mimepart* p = curl_mime_addpart(mime);
        curl_mime_name(p, part.name.c_str());
        // The size is passed explicitly, so a value with zero bytes in it is sent whole. Curl
        // copies the data.
        curl_mime_data(p, part.value.data(), part.value.size());
        if (!part.fileName.empty()) {
          curl_mime_filename(p, part.fileName.c_str());
          curl_mime_type(p, part.contentType.empty() ? "application/octet-stream" : part.contentType.c_str());
        }
      }
      curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    } else if (call.method == "POST") {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
      // Curl keeps this pointer and does not copy the bytes, so call.body must stay unchanged
      // until the transfer ends.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, call.body.data());
      if (!call.contentType.empty()) {
        headers = curl_slist_append(headers, ("Content-Type: " + call.contentType).c_str());
      }
    } else if (call.method == "PUT") {
      // A PUT with an in-memory body: the POST machinery with the method renamed.
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, call.body.data());
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
      headers = curl_slist_append(headers, ("Content-Type: " + (call.contentType.empty() ? std::string("application/octet-stream") : call.contentType)).c_str());
    }
    // Set after the branches above because they may still append a Content-Type. Curl does not
    // copy the list, so it is freed only in the destructor.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    return true;
  }

  void Finish(CURLcode code) {
    HttpOutcome& out = transfer->outcome_;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    out.status = status;
    if (code != CURLE_OK) {
      // The buffer holds the more specific text, but curl does not fill it for every failure. It
      // starts zeroed, so an empty first byte selects the generic text for the code.
      out.transportError = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
    }
    DecodeBody(call, out);
  }
};

struct HttpClient::Impl {
  // Guards pending, cancels and stopping. The worker alone uses the multi handle while it runs,
  // except for curl_multi_wakeup, which curl allows from any thread.
  std::mutex mutex;
  std::deque<std::unique_ptr<ActiveTransfer>> pending;
  std::vector<std::shared_ptr<HttpTransfer>> cancels;
  bool stopping = false;
  CURLM* multi = nullptr;
  std::thread worker;

  Impl() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    // Started last, since Run uses the multi handle at once.
    worker = std::thread([this] { Run(); });
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    curl_multi_wakeup(multi);
    // The wakeup cuts the poll short, and the join must come before the cleanup because Run still
    // takes its handles off the multi handle on its way out.
    if (worker.joinable()) worker.join();
    pending.clear();
    curl_multi_cleanup(multi);
  }

  // The release store pairs with the acquire load in IsDone, so whoever sees true also sees the
  // whole outcome. The worker must not write to the outcome after this.
  void Publish(ActiveTransfer& t) { t.transfer->done_.store(true, std::memory_order_release); }

  void Run() {
    std::vector<std::unique_ptr<ActiveTransfer>> running;
    while (true) {
      std::deque<std::unique_ptr<ActiveTransfer>> adds;
      std::vector<std::shared_ptr<HttpTransfer>> drops;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        // Swapping empties the shared lists in one step, so callers never wait for the lock while
        // curl or a decoder runs.
        adds.swap(pending);
        drops.swap(cancels);
      }
      // Adds come before drops, so a transfer started and cancelled within the same pass is
      // already in running when its cancel is looked up.
      for (auto& t : adds) {
        if (!t->Setup()) {
          Publish(*t);
          continue;
        }
        curl_multi_add_handle(multi, t->easy);
        running.push_back(std::move(t));
      }
      for (const auto& c : drops) {
        auto it = std::find_if(running.begin(), running.end(), [&](const auto& t) { return t->transfer == c; });
        // The transfer has already ended, so the late cancel has nothing to do.
        if (it == running.end()) continue;
        curl_multi_remove_handle(multi, (*it)->easy);
        (*it)->transfer->outcome_.transportError = "cancelled";
        Publish(**it);
        running.erase(it);
      }

      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* self = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &self);
        auto it = std::find_if(running.begin(), running.end(), [&](const auto& t) { return t.get() == self; });
        if (it == running.end()) continue;
        // Read before the handle is removed, because the removal invalidates msg.
        CURLcode code = msg->data.result;
        curl_multi_remove_handle(multi, (*it)->easy);
        (*it)->Finish(code);
        Publish(**it);
        running.erase(it);
      }
      // Sleeps until a socket is ready, a wakeup comes or 1000 ms pass. A wakeup sent before this
      // call is not lost: it makes the poll return at once.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi handle before their destructors clean them up.
    for (auto& t : running) curl_multi_remove_handle(multi, t->easy);
    running.clear();
  }
};

std::string HttpErrorText(const HttpOutcome& outcome) {
  if (!outcome.transportError.empty()) return outcome.transportError;
  if (outcome.status >= 400) {
    // With no text after the protocol in the status line, the bare number is used, such as "500".
    return outcome.statusText.empty() ? std::to_string(outcome.status) : outcome.statusText;
  }
  return {};
}

HttpClient::Impl& HttpClient::Instance() {
  // The static is built once even when several threads make the first call, and it is destroyed at
  // exit, which stops the worker.
  static Impl impl;
  return impl;
}

std::shared_ptr<HttpTransfer> HttpClient::Start(HttpCall call) {
  Impl& impl = Instance();
  auto active = std::make_unique<ActiveTransfer>();
  active->transfer = std::make_shared<HttpTransfer>();
  active->call = std::move(call);
  // Copied now because active is moved into the queue below.
  std::shared_ptr<HttpTransfer> transfer = active->transfer;
  {
    std::lock_guard lock(impl.mutex);
    impl.pending.push_back(std::move(active));
  }
  curl_multi_wakeup(impl.multi);
  return transfer;
}

void HttpClient::Cancel(const std::shared_ptr<HttpTransfer>& transfer) {
  if (!transfer || transfer->IsDone()) return;
  // The flag lets OnBody stop the transfer at its next block. The queued request also covers a
  // transfer that is receiving nothing.
  transfer->cancelled_.store(true, std::memory_order_relaxed);
  Impl& impl = Instance();
  {
    std::lock_guard lock(impl.mutex);
    impl.cancels.push_back(transfer);
  }
  curl_multi_wakeup(impl.multi);
}

}  // namespace Vantor::Loader::detail
