#include "curl_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace Vantor::Update::detail {

namespace {

using Clock = std::chrono::steady_clock;

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

void GlobalInit() {
  static std::once_flag once;
  // Never cleaned up: detached download threads may still use libcurl while the process exits.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What the callbacks share with the driving loop (all on the calling thread).
struct Exchange {
  TransferSink* sink = nullptr;
  const std::atomic<bool>* cancelled = nullptr;
  HttpHead head;
  bool headStarted = false;
  bool headDelivered = false;
  bool stoppedBySink = false;
  bool cancelSeen = false;
  bool stopAfterHead = false;
  bool endedAfterHead = false;
  Clock::time_point lastActivity = Clock::now();

  // Hands the head to the sink once; false when the sink refuses it.
  bool DeliverHead() {
    if (headDelivered) return !stoppedBySink;
    headDelivered = true;
    head.contentLength = -1;
    bool chunked = false;
    for (const auto& [name, value] : head.headers) {
      if (EqualsNoCase(name, "Transfer-Encoding") && value.find("chunked") != std::string::npos) chunked = true;
    }
    std::string length = head.Header("Content-Length");
    if (!chunked && !length.empty() && length.size() <= 18 &&
        std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      head.contentLength = std::stoll(length);
    }
    if (!sink->OnHead(head)) stoppedBySink = true;
    return !stoppedBySink;
  }
};

// The head that just ended is the one the body belongs to: not an interim answer, not a redirect
// that libcurl follows.
bool IsFinalHead(const HttpHead& head) {
  if (head.status < 200) return false;
  return head.status < 300 || head.status >= 400 || head.Header("Location").empty();
}

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
  auto& x = *static_cast<Exchange*>(user);
  const size_t bytes = size * count;
  x.lastActivity = Clock::now();
  std::string_view line(data, bytes);
  if (x.stopAfterHead && x.headStarted && Trim(line).empty() && IsFinalHead(x.head)) {
    x.DeliverHead();
    x.endedAfterHead = true;
    return 0;  // ends the exchange before its body
  }
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect or an interim answer) replaces the previous head.
    x.headStarted = true;
    x.head.headers.clear();
    x.head.status = 0;
    std::size_t space = line.find(' ');
    if (space != std::string_view::npos) {
      int status = 0;
      for (std::size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        status = status * 10 + (line[i] - '0');
      x.head.status = status;
    }
    return bytes;
  }
  std::size_t colon = line.find(':');
  if (colon != std::string_view::npos) {
    x.head.headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
  }
  return bytes;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& x = *static_cast<Exchange*>(user);
  const size_t bytes = size * count;
  x.lastActivity = Clock::now();
  if (x.cancelled->load()) {
    x.cancelSeen = true;
    return 0;
  }
  if (!x.DeliverHead()) return 0;
  if (!x.sink->OnData(data, bytes)) {
    x.stoppedBySink = true;
    return 0;
  }
  return bytes;
}

}  // namespace

std::string HttpHead::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (EqualsNoCase(key, name)) return value;
  return {};
}

TransferResult PerformTransfer(const TransferRequest& request, TransferSink& sink, const std::atomic<bool>& cancelled) {
  GlobalInit();
  TransferResult result;
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) {
    result.error = "cannot create an HTTP request";
    return result;
  }
  Exchange x;
  x.sink = &sink;
  x.cancelled = &cancelled;
  x.stopAfterHead = request.stopAfterHead;
  char errorText[CURL_ERROR_SIZE] = {};

  std::unique_ptr<curl_slist, ListDeleter> headers;
  for (const auto& line : request.headerLines) {
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (!grown) {
      result.error = "cannot build the request headers";
      return result;
    }
    headers.release();
    headers.reset(grown);
  }
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &x);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &x);
  curl_easy_setopt(e, CURLOPT_BUFFERSIZE, std::clamp(request.bufferSize, 1024L, long{CURL_MAX_READ_SIZE}));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.responseTimeout.count()));
  if (headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  if (!request.userPassword.empty()) {
    curl_easy_setopt(e, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(e, CURLOPT_USERPWD, request.userPassword.c_str());
  }
  if (!request.postFields.empty()) {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.postFields.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.postFields.c_str());
  }

  curl_multi_add_handle(multi.get(), e);
  const Clock::time_point started = Clock::now();
  int running = 1;
  bool timedOut = false;
  bool cancelledOutside = false;
  while (true) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) break;
    if (cancelled.load()) {
      cancelledOutside = true;
      break;
    }
    const Clock::time_point now = Clock::now();
    if (!x.headStarted ? now - started > request.responseTimeout : now - x.lastActivity > request.readTimeout) {
      timedOut = true;
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
  }
  CURLcode code = CURLE_OK;
  bool finished = false;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
    if (message->msg == CURLMSG_DONE) {
      code = message->data.result;
      finished = true;
    }
  }
  curl_multi_remove_handle(multi.get(), e);

  if (finished && code == CURLE_OK) x.DeliverHead();
  result.head = x.head;
  if (cancelledOutside || x.cancelSeen) {
    result.status = TransferStatus::Cancelled;
  } else if (x.endedAfterHead) {
    result.status = x.stoppedBySink ? TransferStatus::Stopped : TransferStatus::Completed;
  } else if (x.stoppedBySink) {
    result.status = TransferStatus::Stopped;
  } else if (timedOut || code == CURLE_OPERATION_TIMEDOUT) {
    result.status = TransferStatus::TimedOut;
    result.error = "the request timed out";
  } else if (finished && code == CURLE_OK) {
    result.status = TransferStatus::Completed;
  } else {
    result.status = TransferStatus::Failed;
    result.bodyCutShort = code == CURLE_PARTIAL_FILE;
    if (!finished) {
      result.error = "the transfer did not finish";
    } else {
      result.error = errorText[0] != '\0' ? std::string(errorText) : std::string(curl_easy_strerror(code));
    }
  }
  return result;
}

}  // namespace Vantor::Update::detail
