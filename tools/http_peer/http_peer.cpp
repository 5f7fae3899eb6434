// The loopback HTTP peer. cpp-httplib parses requests and writes answers; everything about resources,
// ranges, validators and faults is decided here, so the peer does exactly what a test asks.
//
// Each answer runs on one of the server's worker threads: the handler records the request, picks the
// fault, resolves the resource and range, and installs a body provider that writes chunk by chunk
// (honouring the slow, cut and stall faults). httplib's logger hook runs on the same thread once the
// answer is written, which is where the record gets its status and byte count. httplib would apply
// the Range header to our answer a second time, so the handler clears the parsed ranges it has served.
#include "http_peer.h"

#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace vantor::peer {

namespace {

constexpr std::string_view kDefaultLastModified = "Wed, 01 Jan 2025 00:00:00 GMT";

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string FormDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::vector<HttpField> ParseUrlEncoded(std::string_view body) {
  std::vector<HttpField> fields;
  while (!body.empty()) {
    std::size_t amp = body.find('&');
    std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
    if (pair.empty()) continue;
    std::size_t eq = pair.find('=');
    HttpField field;
    field.name = FormDecode(pair.substr(0, eq));
    if (eq != std::string_view::npos) field.value = FormDecode(pair.substr(eq + 1));
    fields.push_back(std::move(field));
  }
  return fields;
}

// One body the peer can serve: in memory or a file read at request time.
struct Resource {
  std::uint64_t length = 0;
  std::string etag;
  std::string lastModified;
  std::string contentType;
  std::shared_ptr<const std::string> bytes;  // in-memory body
  std::shared_ptr<int> fd;                   // open file (closed with the last holder)

  bool Read(std::uint64_t offset, char* out, std::size_t count) const {
    if (bytes) {
      std::copy_n(bytes->data() + offset, count, out);
      return true;
    }
    while (count > 0) {
      ssize_t got = ::pread(*fd, out, count, static_cast<off_t>(offset));
      if (got <= 0) return false;
      out += got;
      offset += static_cast<std::uint64_t>(got);
      count -= static_cast<std::size_t>(got);
    }
    return true;
  }
};

std::string HttpDate(std::time_t when) {
  std::tm tm{};
  gmtime_r(&when, &tm);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return text;
}

struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t last = 0;  // inclusive
};

enum class RangeAnswer { Whole, Partial, Unsatisfiable };

// A single "bytes=" range of a body of `length` bytes. Anything the peer does not serve as one range
// (several ranges, bad syntax) is answered with the whole body, as RFC 9110 allows.
RangeAnswer ParseRange(std::string_view header, std::uint64_t length, ByteRange& range) {
  constexpr std::string_view kUnit = "bytes=";
  if (header.substr(0, kUnit.size()) != kUnit) return RangeAnswer::Whole;
  std::string_view spec = header.substr(kUnit.size());
  if (spec.find(',') != std::string_view::npos) return RangeAnswer::Whole;
  std::size_t dash = spec.find('-');
  if (dash == std::string_view::npos) return RangeAnswer::Whole;
  auto number = [](std::string_view digits, std::uint64_t& value) {
    if (digits.empty() || digits.size() > 19) return false;
    value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
  };
  std::uint64_t a = 0, b = 0;
  std::string_view left = spec.substr(0, dash), right = spec.substr(dash + 1);
  if (left.empty()) {  // the last b bytes
    if (!number(right, b) || b == 0) return RangeAnswer::Whole;
    if (length == 0) return RangeAnswer::Unsatisfiable;
    range.first = b >= length ? 0 : length - b;
    range.last = length - 1;
    return RangeAnswer::Partial;
  }
  if (!number(left, a)) return RangeAnswer::Whole;
  if (right.empty()) {
    b = length == 0 ? 0 : length - 1;
  } else if (!number(right, b) || b < a) {
    return RangeAnswer::Whole;
  }
  if (a >= length) return RangeAnswer::Unsatisfiable;
  range.first = a;
  range.last = std::min(b, length - 1);
  return RangeAnswer::Partial;
}

thread_local long tCurrentRecord = -1;

}  // namespace

std::string DefaultETag(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const auto piece = static_cast<uInt>(std::min<std::size_t>(rest.size(), 1u << 30));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(rest.data()), piece);
    rest.remove_prefix(piece);
  }
  char text[64];
  std::snprintf(text, sizeof text, "\"%08lx-%zx\"", static_cast<unsigned long>(crc), bytes.size());
  return text;
}

struct HttpPeer::State {
  HttpPeerOptions options;
  httplib::Server server;
  std::thread listener;
  std::uint16_t port = 0;

  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  std::map<std::string, std::shared_ptr<const Resource>, std::less<>> bodies;
  std::filesystem::path folder;
  std::map<std::string, std::pair<int, std::string>, std::less<>> postReplies;
  std::map<std::string, HttpFault, std::less<>> faults;
  std::optional<HttpFault> globalFault;
  std::vector<HttpRecord> records;
  std::vector<long> recordIds;  // parallel to records: answers find their record by id
  long nextRecordId = 0;
  int inFlight = 0;
  std::uint64_t stallGeneration = 0;
  int stalled = 0;  // answers held by a stall now
  bool stopping = false;
  std::atomic<bool> listenReturned{false};
  std::atomic<std::uint64_t> bytesSent{0};

  long AddRecord(const httplib::Request& req, bool keepBody) {
    HttpRecord record;
    record.method = req.method;
    record.path = req.path;
    if (auto q = req.target.find('?'); q != std::string::npos) record.query = req.target.substr(q + 1);
    for (const auto& [name, value] : req.headers) record.headers.emplace_back(name, value);
    if (keepBody) record.body = req.body;
    std::lock_guard lock(mutex);
    records.push_back(std::move(record));
    recordIds.push_back(nextRecordId);
    ++inFlight;
    changed.notify_all();
    return nextRecordId++;
  }

  // The record of that id (newest first: answers in flight are recent), or null once cleared.
  HttpRecord* RecordById(long id) {
    for (std::size_t i = recordIds.size(); i-- > 0;)
      if (recordIds[i] == id) return &records[i];
    return nullptr;
  }

  void FinishRecord(long id, int status) {
    std::lock_guard lock(mutex);
    if (HttpRecord* r = RecordById(id)) r->status = status;
    --inFlight;
    changed.notify_all();
  }

  void AddSent(long id, std::uint64_t n) {
    bytesSent += n;
    std::lock_guard lock(mutex);
    if (HttpRecord* r = RecordById(id)) r->bodyBytesSent += n;
  }

  // The fault for this request (consuming one use of a counted fault), or none.
  HttpFault TakeFault(const std::string& path, const std::string& method, bool ranged) {
    std::lock_guard lock(mutex);
    auto matches = [&](const HttpFault& f) {
      return (f.method.empty() || f.method == method) && (!f.rangedOnly || ranged);
    };
    if (auto it = faults.find(path); it != faults.end() && matches(it->second)) {
      HttpFault fault = it->second;
      if (it->second.times > 0 && --it->second.times == 0) faults.erase(it);
      return fault;
    }
    if (globalFault && matches(*globalFault)) {
      HttpFault fault = *globalFault;
      if (globalFault->times > 0 && --globalFault->times == 0) globalFault.reset();
      return fault;
    }
    return {};
  }

  std::shared_ptr<const Resource> FindResource(const std::string& path) {
    std::filesystem::path root;
    {
      std::lock_guard lock(mutex);
      if (auto it = bodies.find(path); it != bodies.end()) return it->second;
      root = folder;
    }
    if (root.empty() || path.empty() || path[0] != '/') return nullptr;
    std::filesystem::path relative = std::filesystem::path(path.substr(1)).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return nullptr;
    std::filesystem::path file = root / relative;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      ::close(fd);
      return nullptr;
    }
    auto resource = std::make_shared<Resource>();
    resource->fd = std::shared_ptr<int>(new int(fd), [](int* p) {
      ::close(*p);
      delete p;
    });
    resource->length = static_cast<std::uint64_t>(st.st_size);
    char tag[64];
    std::snprintf(tag, sizeof tag, "\"%llx-%llx\"", static_cast<unsigned long long>(st.st_size),
                  static_cast<unsigned long long>(st.st_mtim.tv_sec * 1000000000ll + st.st_mtim.tv_nsec));
    resource->etag = tag;
    resource->lastModified = HttpDate(st.st_mtim.tv_sec);
    resource->contentType = "application/octet-stream";
    return resource;
  }

  // Waits until ReleaseStalls or Stop.
  void Stall() {
    std::unique_lock lock(mutex);
    const std::uint64_t generation = stallGeneration;
    ++stalled;
    changed.notify_all();
    changed.wait(lock, [&] { return stopping || stallGeneration != generation; });
    --stalled;
  }

  // Sleeps for delay unless the peer stops first.
  void Pause(std::chrono::milliseconds delay) {
    if (delay.count() <= 0) return;
    std::unique_lock lock(mutex);
    changed.wait_for(lock, delay, [&] { return stopping; });
  }

  bool Stopping() const {
    std::lock_guard lock(mutex);
    return stopping;
  }

  void HandleGet(const httplib::Request& req, httplib::Response& res);
  void HandlePost(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader);
  void InstallBody(httplib::Response& res, std::shared_ptr<const Resource> resource, ByteRange range,
                   const HttpFault& fault, long record);
};

void HttpPeer::State::InstallBody(httplib::Response& res, std::shared_ptr<const Resource> resource, ByteRange range,
                                  const HttpFault& fault, long record) {
  const std::uint64_t total = range.last + 1 - range.first;
  struct Progress {
    std::uint64_t sent = 0;
    bool stalled = false;
  };
  auto progress = std::make_shared<Progress>();
  const std::size_t chunk = std::max<std::size_t>(fault.chunkBytes, 1);
  // Writes the next chunk; false ends the answer early (the connection is then closed).
  auto writeChunk = [this, resource, range, total, fault, chunk, progress, record](httplib::DataSink& sink) {
    if (fault.cutAfter >= 0 && progress->sent >= static_cast<std::uint64_t>(fault.cutAfter)) return false;
    if (fault.stallAfter >= 0 && !progress->stalled && progress->sent >= static_cast<std::uint64_t>(fault.stallAfter)) {
      progress->stalled = true;
      Stall();
    }
    if (Stopping()) return false;
    Pause(fault.chunkDelay);
    std::uint64_t n = std::min<std::uint64_t>(chunk, total - progress->sent);
    if (fault.cutAfter >= 0)
      n = std::min<std::uint64_t>(n, static_cast<std::uint64_t>(fault.cutAfter) - progress->sent);
    if (fault.stallAfter >= 0 && !progress->stalled)
      n = std::min<std::uint64_t>(n, static_cast<std::uint64_t>(fault.stallAfter) - progress->sent);
    if (n == 0) return true;  // a cut or stall boundary; the next call acts on it
    std::string buffer(static_cast<std::size_t>(n), '\0');
    if (!resource->Read(range.first + progress->sent, buffer.data(), buffer.size())) return false;
    if (!sink.write(buffer.data(), buffer.size())) return false;
    progress->sent += n;
    AddSent(record, n);
    return true;
  };
  if (fault.noLength) {
    res.set_chunked_content_provider(resource->contentType,
                                     [total, progress, writeChunk](std::size_t, httplib::DataSink& sink) {
                                       if (progress->sent >= total) {
                                         sink.done();
                                         return true;
                                       }
                                       return writeChunk(sink);
                                     });
  } else if (total > 0) {
    res.set_content_provider(
        static_cast<std::size_t>(total), resource->contentType,
        [writeChunk](std::size_t, std::size_t, httplib::DataSink& sink) { return writeChunk(sink); });
  } else {
    res.set_content("", resource->contentType);
  }
}

void HttpPeer::State::HandleGet(const httplib::Request& req, httplib::Response& res) {
  const long record = AddRecord(req, false);
  tCurrentRecord = record;
  // httplib applies parsed ranges to the answer after the handler; this peer answers them itself.
  const_cast<httplib::Request&>(req).ranges.clear();

  HttpFault fault = TakeFault(req.path, req.method, req.has_header("Range"));
  const bool head = req.method == "HEAD";
  if (head && fault.stallAfter >= 0) Stall();
  if (fault.status != 0) {
    res.status = fault.status;
    res.set_content("fault " + std::to_string(fault.status) + "\n", "text/plain");
    return;
  }
  std::shared_ptr<const Resource> resource = FindResource(req.path);
  if (!resource) {
    res.status = 404;
    res.set_content("not found\n", "text/plain");
    return;
  }
  if (!resource->etag.empty()) res.set_header("ETag", resource->etag);
  if (!resource->lastModified.empty()) res.set_header("Last-Modified", resource->lastModified);
  if (!fault.ignoreRange) res.set_header("Accept-Ranges", "bytes");

  ByteRange range{0, resource->length == 0 ? 0 : resource->length - 1};
  RangeAnswer answer = RangeAnswer::Whole;
  const std::string rangeHeader = req.get_header_value("Range");
  if (!rangeHeader.empty() && !fault.ignoreRange) {
    const std::string ifRange = req.get_header_value("If-Range");
    const bool validatorHolds = ifRange.empty() || (!resource->etag.empty() && ifRange == resource->etag) ||
                                (!resource->lastModified.empty() && ifRange == resource->lastModified);
    if (validatorHolds) answer = ParseRange(rangeHeader, resource->length, range);
  }
  if (answer == RangeAnswer::Unsatisfiable) {
    res.status = 416;
    res.set_header("Content-Range", "bytes */" + std::to_string(resource->length));
    res.set_content("", "text/plain");
    return;
  }
  if (answer == RangeAnswer::Partial) {
    res.status = 206;
    res.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" +
                                        std::to_string(resource->length));
  } else {
    res.status = 200;
    if (resource->length == 0) {
      res.set_content("", resource->contentType);
      return;
    }
  }
  InstallBody(res, resource, range, fault, record);
}

void HttpPeer::State::HandlePost(const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
  std::string body;
  std::vector<HttpField> fields;
  if (req.is_multipart_form_data()) {
    reader(
        [&](const httplib::MultipartFormData& part) {
          fields.push_back({part.name, {}, part.filename, part.content_type});
          return true;
        },
        [&](const char* data, std::size_t length) {
          if (!fields.empty()) fields.back().value.append(data, length);
          return true;
        });
  } else {
    reader([&](const char* data, std::size_t length) {
      body.append(data, length);
      return true;
    });
    if (req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded"))
      fields = ParseUrlEncoded(body);
  }
  const long record = AddRecord(req, false);
  tCurrentRecord = record;
  if (options.recordBodies) {
    std::lock_guard lock(mutex);
    if (HttpRecord* r = RecordById(record)) {
      r->body = std::move(body);
      r->fields = std::move(fields);
    }
  }
  HttpFault fault = TakeFault(req.path, req.method, false);
  if (fault.stallAfter >= 0) Stall();
  if (fault.status != 0) {
    res.status = fault.status;
    res.set_content("fault " + std::to_string(fault.status) + "\n", "text/plain");
    return;
  }
  std::pair<int, std::string> reply{200, ""};
  {
    std::lock_guard lock(mutex);
    if (auto it = postReplies.find(req.path); it != postReplies.end()) reply = it->second;
  }
  res.status = reply.first;
  res.set_content(reply.second, "text/plain");
}

HttpPeer::HttpPeer(HttpPeerOptions options) : state_(std::make_shared<State>()) {
  State& s = *state_;
  s.options = std::move(options);
  s.server.set_keep_alive_timeout(2);
  s.server.set_tcp_nodelay(true);
  s.server.Get(".*", [&s](const httplib::Request& req, httplib::Response& res) { s.HandleGet(req, res); });
  auto post = [&s](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    s.HandlePost(req, res, reader);
  };
  s.server.Post(".*", post);
  s.server.Put(".*", post);
  // Runs on the answering thread once the answer has been written (or has failed).
  s.server.set_logger([&s](const httplib::Request&, const httplib::Response& res) {
    if (tCurrentRecord >= 0) s.FinishRecord(tCurrentRecord, res.status);
    tCurrentRecord = -1;
  });
  int port = s.options.port == 0 ? s.server.bind_to_any_port(s.options.bindAddress)
                                 : (s.server.bind_to_port(s.options.bindAddress, s.options.port) ? s.options.port : -1);
  if (port <= 0) throw std::runtime_error("http peer: cannot listen on " + s.options.bindAddress);
  s.port = static_cast<std::uint16_t>(port);
  s.listener = std::thread([&s] {
    s.server.listen_after_bind();
    s.listenReturned = true;
  });
  // stop() only takes effect once the server runs, so Stop must not come before that.
  while (!s.server.is_running() && !s.listenReturned) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpPeer::~HttpPeer() { Stop(); }

void HttpPeer::Stop() {
  State& s = *state_;
  {
    std::lock_guard lock(s.mutex);
    s.stopping = true;
    s.changed.notify_all();
  }
  s.server.stop();
  if (s.listener.joinable()) s.listener.join();
}

std::uint16_t HttpPeer::Port() const { return state_->port; }
std::string HttpPeer::BaseUrl() const {
  return "http://" + state_->options.bindAddress + ":" + std::to_string(state_->port);
}
std::string HttpPeer::Url(std::string_view path) const { return BaseUrl() + std::string(path); }

void HttpPeer::SetBody(std::string path, std::string_view bytes, HttpResourceOptions options) {
  auto resource = std::make_shared<Resource>();
  resource->bytes = std::make_shared<const std::string>(bytes);
  resource->length = bytes.size();
  if (options.sendETag) resource->etag = options.etag.empty() ? DefaultETag(bytes) : options.etag;
  if (options.sendLastModified)
    resource->lastModified = options.lastModified.empty() ? std::string(kDefaultLastModified) : options.lastModified;
  resource->contentType = options.contentType;
  std::lock_guard lock(state_->mutex);
  state_->bodies[std::move(path)] = std::move(resource);
}

void HttpPeer::RemoveBody(std::string_view path) {
  std::lock_guard lock(state_->mutex);
  if (auto it = state_->bodies.find(path); it != state_->bodies.end()) state_->bodies.erase(it);
}

void HttpPeer::ServeFolder(std::filesystem::path folder) {
  std::lock_guard lock(state_->mutex);
  state_->folder = std::move(folder);
}

void HttpPeer::SetPostReply(std::string path, int status, std::string body) {
  std::lock_guard lock(state_->mutex);
  state_->postReplies[std::move(path)] = {status, std::move(body)};
}

void HttpPeer::SetFault(std::string path, HttpFault fault) {
  std::lock_guard lock(state_->mutex);
  if (fault.times == 0) return;
  state_->faults[std::move(path)] = std::move(fault);
}

void HttpPeer::SetGlobalFault(HttpFault fault) {
  std::lock_guard lock(state_->mutex);
  if (fault.times == 0) return;
  state_->globalFault = std::move(fault);
}

void HttpPeer::ClearFaults() {
  std::lock_guard lock(state_->mutex);
  state_->faults.clear();
  state_->globalFault.reset();
}

void HttpPeer::ReleaseStalls() {
  std::lock_guard lock(state_->mutex);
  ++state_->stallGeneration;
  state_->changed.notify_all();
}

bool HttpPeer::WaitForStalled(int count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, timeout, [&] { return state_->stalled >= count; });
}

std::vector<HttpRecord> HttpPeer::Requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->records;
}

std::vector<HttpRecord> HttpPeer::RequestsTo(std::string_view path) const {
  std::lock_guard lock(state_->mutex);
  std::vector<HttpRecord> out;
  for (const auto& r : state_->records)
    if (r.path == path) out.push_back(r);
  return out;
}

int HttpPeer::CountRequests(std::string_view path, std::string_view method) const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::count_if(state_->records.begin(), state_->records.end(), [&](const HttpRecord& r) {
    return r.path == path && (method.empty() || r.method == method);
  }));
}

bool HttpPeer::WaitForRequests(std::string_view path, int count, std::chrono::milliseconds timeout,
                               std::string_view method) const {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, timeout, [&] {
    int n = 0;
    for (const auto& r : state_->records)
      if (r.path == path && (method.empty() || r.method == method)) ++n;
    return n >= count;
  });
}

bool HttpPeer::WaitForIdle(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, timeout, [&] { return state_->inFlight == 0; });
}

void HttpPeer::ClearRequests() {
  std::lock_guard lock(state_->mutex);
  state_->records.clear();
  state_->recordIds.clear();
}

std::uint64_t HttpPeer::BodyBytesSent() const { return state_->bytesSent.load(); }
void HttpPeer::ResetCounters() { state_->bytesSent = 0; }

std::string HttpRecord::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (EqualsNoCase(key, name)) return value;
  return {};
}

bool HttpRecord::HasHeader(std::string_view name) const {
  return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return EqualsNoCase(h.first, name); });
}

const HttpField* HttpRecord::Field(std::string_view name) const {
  for (const auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace vantor::peer
