#pragma once
// One HTTP exchange on libcurl, run to its end on the calling thread: the download client's single
// stream, each block, the length request and the report posts all go through PerformTransfer.
//
// The transfer is driven through a multi handle in short polls, so it notices a cancel flag within
// one poll (about 50 ms) even while the server sends nothing, and enforces two time-outs of its own:
// the response time-out (from the start until the response head has arrived, connecting included)
// and the read time-out (the longest pause between two pieces of the body).
// Only http and https are allowed, also on redirects (at most 5 are followed).
//
// Threads: any thread; one call per thread at a time per sink.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantor::Update::detail {

struct HttpHead {
  int status = 0;
  std::vector<std::pair<std::string, std::string>> headers;  // of the final response, in order
  std::int64_t contentLength = -1;                           // -1: not announced

  // The first header of that name (case-insensitive); empty when absent.
  std::string Header(std::string_view name) const;
};

struct TransferRequest {
  std::string url;
  // A GET whose body is not read: the exchange ends, completed, once the final response head has
  // arrived. (Not HEAD: hosts that sign their URLs for GET refuse it.)
  bool stopAfterHead = false;
  std::vector<std::string> headerLines;  // "Name: value"
  std::string userPassword;              // "user:password" for basic authentication; empty: none
  std::string postFields;                // a urlencoded POST body; empty: GET
  std::chrono::milliseconds responseTimeout{100000};
  std::chrono::milliseconds readTimeout{300000};
  long bufferSize = 16384;  // largest piece handed to OnData
};

class TransferSink {
 public:
  virtual ~TransferSink() = default;
  // The final response head, before its first body byte (or at the end when there is no body).
  // False stops the transfer (TransferStatus::Stopped).
  virtual bool OnHead(const HttpHead& head) {
    (void)head;
    return true;
  }
  // One piece of the body. False stops the transfer.
  virtual bool OnData(const char* data, std::size_t size) = 0;
};

enum class TransferStatus {
  Completed,  // the exchange ended normally (any status: the sink judges it)
  Cancelled,  // the cancel flag was seen
  Stopped,    // the sink asked to stop
  TimedOut,   // a time-out of the request ran out
  Failed,     // a connection or protocol error (error holds libcurl's text)
};

struct TransferResult {
  TransferStatus status = TransferStatus::Failed;
  std::string error;
  HttpHead head;  // as far as it arrived
  // The body ended before its announced length (the peer closed early).
  bool bodyCutShort = false;
};

TransferResult PerformTransfer(const TransferRequest& request, TransferSink& sink, const std::atomic<bool>& cancelled);

}  // namespace Vantor::Update::detail
