#pragma once
// HttpPeer: a loopback HTTP/1.1 server that tests start in-process (and the demo starts as the
// http_peer program). It serves registered in-memory bodies and the files of a folder, answers byte
// ranges, carries validators, records every request and breaks on demand.
//
//   vantor::peer::HttpPeer peer;                       // listens on 127.0.0.1, a free port
//   peer.SetBody("/cdn/a.u3d", bytes);                 // ETag and Last-Modified included
//   peer.SetFault("/cdn/a.u3d", {.status = 500, .times = 1});
//   std::string url = peer.Url("/cdn/a.u3d");
//   ... peer.Requests() ...
//
// Serving (GET and HEAD; HEAD answers the same headers without a body):
// - A path is looked up among the registered bodies first, then in the served folder (names that
//   would leave the folder are refused with 404). Anything else is 404.
// - Every resource answer carries "Accept-Ranges: bytes", an "ETag" (by default a quoted text made
//   from the content's CRC-32 and length, so equal content keeps its tag across peers and restarts)
//   and a "Last-Modified" date, each of which a resource may leave out or replace.
// - "Range: bytes=a-b" (also "a-" and "-n") is answered 206 with "Content-Range: bytes a-b/total" for
//   a single satisfiable range; a range that starts past the end is 416 with "Content-Range:
//   bytes */total"; several ranges get the whole body (200). "If-Range" whose value is neither the
//   current ETag nor the Last-Modified text gets the whole body (200). A Range header that does not
//   parse at all is refused with 416 by the HTTP library before the peer sees (or records) it.
// - POST and PUT bodies are read whole. Form fields are recorded in the order sent, from
//   "application/x-www-form-urlencoded" and "multipart/form-data" bodies. The answer is the path's
//   post reply (200 with an empty body unless set).
//
// Faults (SetFault per path, SetGlobalFault for every path; a path's own fault wins): see HttpFault.
// A fault with `times` >= 0 applies to that many matching requests and then clears itself.
//
// Records: one per request, in arrival order, taken when the request has been read; its `status`
// and `bodyBytesSent` are filled when the answer ends (a record copied earlier shows them as 0).
//
// Threads: the server answers on its own worker threads; every public call may come from any thread.
// Stop() (and the destructor) releases stalls and slow answers, stops listening and joins the server.
// Bodies given to SetBody are copied; folder files are read when requested.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantor::peer {

// One form field: a urlencoded pair (filename and contentType empty) or one multipart part.
struct HttpField {
  std::string name;
  std::string value;
  std::string filename;
  std::string contentType;
};

struct HttpRecord {
  std::string method;
  std::string path;                                          // decoded path, without the query
  std::string query;                                         // the raw text after '?', empty without one
  std::vector<std::pair<std::string, std::string>> headers;  // in name order
  std::string body;                                          // raw body of a urlencoded or other non-multipart request
  std::vector<HttpField> fields;
  int status = 0;                   // what the peer answered (0 while the answer runs)
  std::uint64_t bodyBytesSent = 0;  // body bytes written to the socket

  // First header of that name (case-insensitive); empty when absent.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
  // First field of that name, or null.
  const HttpField* Field(std::string_view name) const;
};

struct HttpFault {
  int status = 0;              // answer this status (404, 500, ...) with a short text body
  bool ignoreRange = false;    // answer ranged requests with 200 and the whole body
  bool noLength = false;       // no Content-Length: the body goes chunked (HEAD then has no length either)
  std::int64_t cutAfter = -1;  // close the connection after this many body bytes of the answer
  // Send this many body bytes and then nothing until ReleaseStalls or Stop. For an answer without a
  // body (HEAD), the peer holds back the whole answer.
  std::int64_t stallAfter = -1;
  std::chrono::milliseconds chunkDelay{0};  // wait before each chunk of the body (a slow server)
  std::size_t chunkBytes = 64 * 1024;       // body chunk size (at least 1)
  int times = -1;                           // matching requests it applies to; -1: until cleared
  std::string method;                       // only requests of this method; empty: every method
  bool rangedOnly = false;                  // only requests with a Range header (blocks, not a whole-file GET)
};

struct HttpResourceOptions {
  bool sendETag = true;
  bool sendLastModified = true;
  std::string etag;          // replaces the computed tag (give the quotes too)
  std::string lastModified;  // replaces the default date text
  std::string contentType = "application/octet-stream";
};

struct HttpPeerOptions {
  std::string bindAddress = "127.0.0.1";
  std::uint16_t port = 0;    // 0: a free port
  bool recordBodies = true;  // keep request bodies and fields in the records
};

class HttpPeer {
 public:
  // Listens at once; throws std::runtime_error when it cannot bind.
  explicit HttpPeer(HttpPeerOptions options = {});
  ~HttpPeer();
  HttpPeer(const HttpPeer&) = delete;
  HttpPeer& operator=(const HttpPeer&) = delete;

  std::uint16_t Port() const;
  // "http://127.0.0.1:PORT" (no trailing '/').
  std::string BaseUrl() const;
  // BaseUrl() + path (path should begin with '/').
  std::string Url(std::string_view path) const;

  // ---- content ----
  void SetBody(std::string path, std::string_view bytes, HttpResourceOptions options = {});
  void RemoveBody(std::string_view path);
  // Serves the files under folder at "/" + their relative path. Empty: no folder.
  void ServeFolder(std::filesystem::path folder);
  // The answer to POST and PUT on path.
  void SetPostReply(std::string path, int status, std::string body);

  // ---- faults ----
  void SetFault(std::string path, HttpFault fault);
  void SetGlobalFault(HttpFault fault);
  void ClearFaults();
  // Lets every stalled answer go on (answers stalled later stall again).
  void ReleaseStalls();
  // Waits until at least count answers are held by a stall right now.
  bool WaitForStalled(int count, std::chrono::milliseconds timeout) const;

  // ---- records ----
  std::vector<HttpRecord> Requests() const;
  std::vector<HttpRecord> RequestsTo(std::string_view path) const;
  // Requests to path, of that method when method is not empty.
  int CountRequests(std::string_view path, std::string_view method = {}) const;
  // Waits until at least count requests to path (of method, when given) have arrived.
  bool WaitForRequests(std::string_view path, int count, std::chrono::milliseconds timeout,
                       std::string_view method = {}) const;
  // Waits until every answer has ended (no request in flight).
  bool WaitForIdle(std::chrono::milliseconds timeout) const;
  void ClearRequests();
  // Body bytes written on every answer since the start or the last ResetCounters.
  std::uint64_t BodyBytesSent() const;
  void ResetCounters();

  void Stop();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// The ETag the peer sends for content by default.
std::string DefaultETag(std::string_view bytes);

}  // namespace vantor::peer
