/*
 * Carries one HTTP call through libcurl, from its request options to a settled outcome. Setup
 * turns the call into an easy handle, the header and body callbacks then fill the transfer's
 * outcome or feed its stream, and Finish or End records how it ended. The callbacks also note the
 * last activity, whether an answer has begun and whether the stream paused the transfer, and
 * Deadline works out the current time limit from these. Publishing the outcome is left to the
 * worker, which must first take the handle off its multi handle.
 */
#include "http_exchange.h"

#include <sys/mman.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/render/texture.h"
#include "http_stream.h"
#include "wav_decoder.h"

namespace Vantor::Loader::detail {

namespace {

// 256 MiB, the most that is reserved on the word of a Content-Length header.
constexpr std::uint64_t kMaxReserveBytes = 256ull << 20;
// One read from the socket takes this much at most: fewer worker passes per body.
constexpr long kReceiveBufferBytes = 512 * 1024;

// A large body is received into huge pages where the system offers them: touching 100 MiB page by
// page costs more than the transfer itself on loopback.
void ReserveBody(std::string& body, std::size_t length) {
  body.reserve(length);
  constexpr std::uintptr_t kHugePage = 2u << 20;
  // Below 8 MiB the advice is skipped and only the plain reserve is done.
  if (length < 4 * kHugePage) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(body.data());
  // Rounds inward to whole 2 MiB pages: with begin at 1 MiB and a length of 9 MiB, the range from
  // 2 MiB to 10 MiB is advised, and nothing outside the buffer is touched.
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + length) & ~(kHugePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower needs the unsigned value, as a negative char is undefined there.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The result points into the given text, so a caller that keeps it must copy it, as OnHeader does
// with curl's buffer.
std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// "HTTP/1.1 404 Not Found": the status and "404 Not Found".
void ReadStatusLine(std::string_view line, HttpHead& head) {
  // Drops the headers of an earlier response, such as a redirect, so that only the last head
  // remains.
  head = HttpHead();
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return;
  head.statusText = std::string(Trim(line.substr(space + 1)));
  long status = 0;
  // Reads "404" as 4, 40, 404 and stops at the space. The limit of 1000 ends the loop for an
  // overlong number before it can overflow: "99999" stops at 9999.
  for (std::size_t i = space + 1; i < line.size() && line[i] >= '0' && line[i] <= '9' && status < 1000; ++i)
    status = status * 10 + (line[i] - '0');
  head.status = status;
}

// The announced body length; -1 when there is none, it is not a plain number, or the body is chunked.
std::int64_t AnnouncedLength(const HttpHead& head) {
  for (const auto& [name, value] : head.headers)
    if (EqualsNoCase(name, "Transfer-Encoding") && value.find("chunked") != std::string::npos) return -1;
  const std::string length = head.Header("Content-Length");
  // Eighteen digits always fit in 64 signed bits, so stoll cannot throw. "0" gives 0, which is a
  // known empty body and differs from -1.
  if (length.empty() || length.size() > 18 ||
      !std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stoll(length);
}

void DecodeBody(const HttpCall& call, HttpOutcome& out) {
  // Only a completed exchange is decoded, so Finish must set the end before it calls this.
  if (call.decode == HttpDecode::None || out.end != HttpEnd::Completed) return;
  if (out.head.status != 0 && out.head.status != 200) return;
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

HttpExchange::HttpExchange(std::shared_ptr<HttpTransfer> t, HttpCall c) : transfer(std::move(t)), call(std::move(c)) {}

// The easy handle is cleaned up first because it still refers to the mime data and the header
// list.
HttpExchange::~HttpExchange() {
  if (easy) curl_easy_cleanup(easy);
  if (mime_) curl_mime_free(mime_);
  if (headers_) curl_slist_free_all(headers_);
}

size_t HttpExchange::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* x = static_cast<HttpExchange*>(self);
  HttpTransfer& t = *x->transfer;
  // A return of 0 makes curl abort with a write error, which Finish then reports as cancelled.
  if (t.cancelled_.load(std::memory_order_relaxed)) return 0;
  const std::size_t n = size * count;
  x->lastActivity_ = Clock::now();
  if (t.stream_) {
    if (!t.stream_->Push(data, n)) {
      // Curl keeps the refused block and delivers it again after Resume, so it is not counted as
      // received here.
      x->paused_ = true;
      return CURL_WRITEFUNC_PAUSE;
    }
  } else {
    t.outcome_.body.append(data, n);
  }
  t.received_.fetch_add(n, std::memory_order_relaxed);
  return n;
}

size_t HttpExchange::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* x = static_cast<HttpExchange*>(self);
  const std::size_t n = size * count;
  x->lastActivity_ = Clock::now();
  const std::string_view line(data, n);
  HttpOutcome& out = x->transfer->outcome_;
  if (line.starts_with("HTTP/")) {
    // From here on Deadline applies the read time-out instead of the response time-out. An interim
    // "100 Continue" counts as an answer too.
    x->answerStarted_ = true;
    ReadStatusLine(line, out.head);
    return n;
  }
  // The blank line ends one head. Returning 0 stops the transfer there on purpose, and
  // endedAtHead_ tells Finish that the resulting curl error is a success.
  if (Trim(line).empty()) return x->OnHeadEnd() ? n : 0;
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return n;
  std::string name(Trim(line.substr(0, colon)));
  std::string value(Trim(line.substr(colon + 1)));
  if (name.empty()) return n;
  // A streamed transfer never fills the body, so reserving memory for it would be wasted.
  if (!x->transfer->stream_ && EqualsNoCase(name, "content-length")) {
    // Grow the body once for a known length; a false length costs at most a bounded reserve.
    try {
      const std::uint64_t length = std::stoull(value);
      if (length <= kMaxReserveBytes) ReserveBody(out.body, static_cast<std::size_t>(length));
    } catch (const std::exception&) {
    }
  }
  // Repeated names are all kept, in the order of arrival.
  out.head.headers.emplace_back(std::move(name), std::move(value));
  return n;
}

// Called at the end of each head, and acts only on the final one. False asks OnHeader to stop the
// transfer.
bool HttpExchange::OnHeadEnd() {
  HttpHead& head = transfer->outcome_.head;
  // Interim answers (1xx) are followed by another head, and a status of 0 means none was read.
  if (head.status < 200) return true;
  // A 302 with a Location is passed over while redirects are allowed, so the stream gets the head
  // of the answer that follows. With maxRedirects at 0 the 302 itself is the final head, as is a
  // 304 without a Location.
  const bool redirect = head.status >= 300 && head.status < 400 && !head.Header("Location").empty();
  if (redirect && call.maxRedirects > 0) return true;  // libcurl follows it
  head.contentLength = AnnouncedLength(head);
  // The head reaches the stream before any of its body does, because curl delivers the headers
  // first.
  if (transfer->stream_) transfer->stream_->SetHead(head);
  if (!call.stopAfterHead) return true;
  endedAtHead_ = true;
  return false;
}

void HttpExchange::AddHeader(const std::string& line) {
  // On failure curl returns null and leaves the old list intact, so headers_ is kept for the
  // destructor. The flag lets Setup check once, after all the headers.
  if (curl_slist* grown = curl_slist_append(headers_, line.c_str())) {
    headers_ = grown;
  } else {
    headersFailed_ = true;
  }
}

// Runs on the worker. When it returns false the outcome is already filled, and the worker only
// publishes it.
bool HttpExchange::Setup() {
  easy = curl_easy_init();
  if (!easy) {
    End(HttpEnd::Failed, "cannot create an HTTP transfer");
    return false;
  }
  // Time spent in the worker's queue does not count towards the response time-out.
  started_ = lastActivity_ = Clock::now();
  curl_easy_setopt(easy, CURLOPT_URL, call.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpExchange::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpExchange::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  if (call.maxRedirects > 0) {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, call.maxRedirects);
  }
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, call.allowFile ? "http,https,file" : "http,https");
  // Redirects stay on http and https even for a call that may read files.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
  // Opens a new connection for this call and closes it afterwards, so nothing is shared with other
  // transfers in either direction.
  if (!call.keepConnection) {
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
  }
  // Zero leaves curl's own connect limit in place. For the total time below, zero means no limit.
  if (call.timeouts.connect.count() > 0)
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(call.timeouts.connect.count()));
  if (call.timeouts.total.count() > 0)
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(call.timeouts.total.count()));
  if (!call.userPassword.empty()) {
    curl_easy_setopt(easy, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(easy, CURLOPT_USERPWD, call.userPassword.c_str());
  }

  for (const auto& [name, value] : call.headers) AddHeader(name + ": " + value);
  // Both ends are inclusive: first 0 and last 499 ask for 500 bytes.
  if (call.range)
    AddHeader("Range: bytes=" + std::to_string(call.range->first) + "-" + std::to_string(call.range->last));
  if (!call.ifRange.empty()) AddHeader("If-Range: " + call.ifRange);
  // libcurl would otherwise wait for "100 Continue" before sending a larger body.
  AddHeader("Expect:");

  // Parts win over method and body. A method that no branch names goes out as a GET.
  if (!call.multipart.empty()) {
    mime_ = curl_mime_init(easy);
    for (const HttpPart& part : call.multipart) {
      curl_mimepart* p = curl_mime_addpart(mime_);
      curl_mime_name(p, part.name.c_str());
      curl_mime_data(p, part.value.data(), part.value.size());
      if (!part.fileName.empty()) {
        curl_mime_filename(p, part.fileName.c_str());
        curl_mime_type(p, part.contentType.empty() ? "application/octet-stream" : part.contentType.c_str());
      }
    }
    curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime_);
  } else if (call.method == "POST" || call.method == "PUT") {
    // A PUT with an in-memory body: the POST machinery with the method renamed.
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
    // Curl reads straight from call.body and makes no copy, so the body must not change while the
    // exchange runs.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, call.body.data());
    std::string type = call.contentType;
    if (call.method == "PUT") {
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
      if (type.empty()) type = "application/octet-stream";
    }
    // With no type given for a POST, curl adds its own default form type.
    if (!type.empty()) AddHeader("Content-Type: " + type);
  } else if (call.method == "HEAD") {
    // Without this curl would wait for a body that a HEAD answer never carries.
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  }
  if (headersFailed_) {
    End(HttpEnd::Failed, "cannot build the request headers");
    return false;
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
  return true;
}

void HttpExchange::Finish(CURLcode code) {
  HttpOutcome& out = transfer->outcome_;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // Curl's value replaces the parsed one only when it has one, so a status read from the status
  // line is not lost.
  if (status != 0) out.head.status = status;
  // Checked before the code, since a cancel shows up in curl as a write error. A cancel that
  // arrives just as the transfer completes also wins.
  if (transfer->cancelled_.load(std::memory_order_relaxed)) {
    End(HttpEnd::Cancelled, "cancelled");
    return;
  }
  if (code == CURLE_OK || endedAtHead_) {
    out.end = HttpEnd::Completed;
    DecodeBody(call, out);
    return;
  }
  out.end = code == CURLE_OPERATION_TIMEDOUT ? HttpEnd::TimedOut : HttpEnd::Failed;
  out.transportError = errorBuffer_[0] ? std::string(errorBuffer_) : std::string(curl_easy_strerror(code));
  // The server closed before the announced length was reached. What did arrive stays in the body.
  out.bodyCutShort = code == CURLE_PARTIAL_FILE;
}

// Sets only the end and its reason. The head and any body received so far stay, and the caller
// still has to publish.
void HttpExchange::End(HttpEnd end, std::string why) {
  HttpOutcome& out = transfer->outcome_;
  out.end = end;
  out.transportError = std::move(why);
}

std::optional<HttpExchange::Clock::time_point> HttpExchange::Deadline() const {
  // While the stream holds the transfer back, silence is not the server's fault, so neither limit
  // applies.
  if (paused_) return std::nullopt;
  if (!answerStarted_) {
    if (call.timeouts.response.count() > 0) return started_ + call.timeouts.response;
  } else if (call.timeouts.read.count() > 0) {
    // Each header line or body block moves this on: with a read time-out of 30 s and the last data
    // at 12 s, the deadline is 42 s.
    return lastActivity_ + call.timeouts.read;
  }
  return std::nullopt;
}

void HttpExchange::Resume() {
  if (!paused_) return;
  // Cleared before curl continues, because curl_easy_pause may call OnBody at once, and that may
  // set it again.
  paused_ = false;
  // The pause was ours, not the server's: the read time-out starts afresh.
  lastActivity_ = Clock::now();
  curl_easy_pause(easy, CURLPAUSE_CONT);
}

}  // namespace Vantor::Loader::detail

namespace Vantor::Loader {

// Returns the first match, ignoring case. A missing header and an empty one both give an empty
// string.
std::string HttpHead::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (detail::EqualsNoCase(key, name)) return value;
  return {};
}

}  // namespace Vantor::Loader
