// The HTTP core on its own, against the loopback peer: a Fetch's hand-over to its sink on the calling
// thread, ranges and their validator, the ends a caller or the call's own limits give an exchange, a
// GET that ends at its head, and what a call puts on the wire.
#include "loader/http_core.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "http_peer.h"

namespace loader_core_test {
namespace {

using namespace std::chrono_literals;
using Vantor::Loader::HttpBodySink;
using Vantor::Loader::HttpCall;
using Vantor::Loader::HttpCore;
using Vantor::Loader::HttpEnd;
using Vantor::Loader::HttpHead;
using Vantor::Loader::HttpOutcome;
using Vantor::Loader::HttpRange;
using vantor::peer::HttpFault;
using vantor::peer::HttpPeer;

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Keeps what a Fetch hands over; onHead and onData (given the piece's index) may refuse.
class Recorder final : public HttpBodySink {
 public:
  bool OnHead(const HttpHead& head) override {
    heads.push_back(head);
    headBeforeData = headBeforeData && body.empty();
    threads.push_back(std::this_thread::get_id());
    return onHead ? onHead(head) : true;
  }
  bool OnData(const char* data, std::size_t size) override {
    body.append(data, size);
    largestPiece = std::max(largestPiece, size);
    threads.push_back(std::this_thread::get_id());
    return onData ? onData(pieces++) : (++pieces, true);
  }

  std::function<bool(const HttpHead&)> onHead;
  std::function<bool(int)> onData;
  std::vector<HttpHead> heads;
  std::string body;
  int pieces = 0;
  std::size_t largestPiece = 0;
  bool headBeforeData = true;
  std::vector<std::thread::id> threads;
};

class HttpCoreTest : public ::testing::Test {
 protected:
  // One peer for the program: its shutdown waits for kept-alive connections to go idle.
  static void SetUpTestSuite() { peerInstance = std::make_unique<HttpPeer>(); }
  static void TearDownTestSuite() { peerInstance.reset(); }
  void SetUp() override {
    peer_.ClearFaults();
    peer_.ClearRequests();
  }
  void TearDown() override { peer_.ReleaseStalls(); }

  HttpCall Get(const std::string& path) const {
    HttpCall call;
    call.url = peer_.Url(path);
    return call;
  }
  HttpOutcome Fetch(HttpCall call, Recorder& sink) { return HttpCore::Fetch(std::move(call), sink, never_); }

  static inline std::unique_ptr<HttpPeer> peerInstance;
  HttpPeer& peer_ = *peerInstance;
  const std::atomic<bool> never_{false};
};

TEST_F(HttpCoreTest, AFetchHandsTheHeadThenTheBodyInItsPiecesOnTheCallingThread) {
  // Larger than the worker's window, so the transfer may pause for the sink and go on.
  const std::string body = RandomBytes(3 * HttpCore::kStreamWindowBytes + 12345, 1);
  peer_.SetBody("/big.bin", body);
  HttpCall call = Get("/big.bin");
  call.pieceSize = 4096;
  Recorder sink;
  const HttpOutcome out = Fetch(std::move(call), sink);

  EXPECT_EQ(out.end, HttpEnd::Completed) << out.transportError;
  EXPECT_TRUE(out.body.empty());
  EXPECT_EQ(out.head.status, 200);
  ASSERT_EQ(sink.heads.size(), 1u);
  EXPECT_TRUE(sink.headBeforeData);
  EXPECT_EQ(sink.heads[0].contentLength, static_cast<std::int64_t>(body.size()));
  EXPECT_EQ(sink.heads[0].Header("etag"), vantor::peer::DefaultETag(body));
  EXPECT_EQ(sink.largestPiece, 4096u);
  EXPECT_TRUE(sink.body == body) << "the body arrived changed or out of order";
  for (const std::thread::id id : sink.threads) ASSERT_EQ(id, std::this_thread::get_id());
}

TEST_F(HttpCoreTest, ARangeIsAnsweredUnlessItsValidatorIsStale) {
  const std::string body = "0123456789abcdefghij";
  peer_.SetBody("/r.bin", body);
  struct Case {
    const char* name;
    std::string ifRange;
    long status;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"no validator", "", 206, "abcdef"},
      {"current validator", vantor::peer::DefaultETag(body), 206, "abcdef"},
      {"stale validator", "\"older\"", 200, body},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer_.ClearRequests();
    HttpCall call = Get("/r.bin");
    call.range = HttpRange{10, 15};
    call.ifRange = c.ifRange;
    Recorder sink;
    const HttpOutcome out = Fetch(std::move(call), sink);
    EXPECT_EQ(out.end, HttpEnd::Completed);
    EXPECT_EQ(out.head.status, c.status);
    EXPECT_EQ(sink.body, c.body);
    const auto records = peer_.RequestsTo("/r.bin");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Header("Range"), "bytes=10-15");
    EXPECT_EQ(records[0].Header("If-Range"), c.ifRange);
    EXPECT_FALSE(records[0].HasHeader("If-Range") && c.ifRange.empty());
  }
}

TEST_F(HttpCoreTest, TheSinkOrTheCancelFlagEndsTheExchange) {
  peer_.SetBody("/s.bin", RandomBytes(200000, 2));
  struct Case {
    const char* name;
    bool refuseHead;
    int refusePiece;  // -1: none
    int cancelAtPiece;  // -1: none
    HttpEnd end;
    int pieces;
  };
  const std::vector<Case> cases = {
      {"head refused", true, -1, -1, HttpEnd::Stopped, 0},
      {"first piece refused", false, 0, -1, HttpEnd::Stopped, 1},
      {"cancelled in a piece", false, -1, 0, HttpEnd::Cancelled, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::atomic<bool> cancelled{false};
    HttpCall call = Get("/s.bin");
    call.pieceSize = 1000;
    Recorder sink;
    sink.onHead = [&](const HttpHead&) { return !c.refuseHead; };
    sink.onData = [&](int index) {
      if (index == c.cancelAtPiece) cancelled = true;
      return index != c.refusePiece;
    };
    const HttpOutcome out = HttpCore::Fetch(std::move(call), sink, cancelled);
    EXPECT_EQ(out.end, c.end);
    EXPECT_FALSE(out.transportError.empty());
    EXPECT_EQ(sink.heads.size(), 1u);
    // Nothing reaches the sink after it said no or the flag was seen.
    EXPECT_EQ(sink.pieces, c.pieces);
  }
}

TEST_F(HttpCoreTest, ACancelReachesAnExchangeWhoseServerSendsNothing) {
  peer_.SetBody("/stall.bin", RandomBytes(50000, 3));
  HttpFault stall;
  stall.stallAfter = 1000;
  peer_.SetFault("/stall.bin", stall);
  std::atomic<bool> cancelled{false};
  std::thread canceller([&] {
    peer_.WaitForStalled(1, 10s);
    cancelled = true;
  });
  HttpCall call = Get("/stall.bin");
  call.timeouts.read = 20s;  // only ends a broken test
  Recorder sink;
  const HttpOutcome out = HttpCore::Fetch(std::move(call), sink, cancelled);
  canceller.join();
  EXPECT_EQ(out.end, HttpEnd::Cancelled);
  EXPECT_LE(sink.body.size(), 1000u);
}

TEST_F(HttpCoreTest, AGetThatStopsAfterItsHeadDoesNotWaitForTheBody) {
  peer_.SetBody("/len.bin", RandomBytes(100000, 4));
  HttpFault holdBody;
  holdBody.stallAfter = 0;
  peer_.SetFault("/len.bin", holdBody);
  HttpCall call = Get("/len.bin");
  call.stopAfterHead = true;
  call.timeouts.read = 20s;  // only ends a broken test
  Recorder sink;
  const HttpOutcome out = Fetch(std::move(call), sink);
  EXPECT_EQ(out.end, HttpEnd::Completed) << out.transportError;
  ASSERT_EQ(sink.heads.size(), 1u);
  EXPECT_EQ(sink.heads[0].status, 200);
  EXPECT_EQ(sink.heads[0].contentLength, 100000);
  EXPECT_EQ(sink.pieces, 0);
  EXPECT_EQ(peer_.CountRequests("/len.bin", "GET"), 1);
}

TEST_F(HttpCoreTest, TheCallsOwnLimitsEndAStalledExchange) {
  peer_.SetBody("/t.bin", RandomBytes(50000, 5));
  struct Case {
    const char* name;
    std::string method;
    std::int64_t stallAfter;  // a HEAD stalls its whole answer
    Vantor::Loader::HttpTimeouts timeouts;
    std::size_t bodyBytes;
  };
  const std::vector<Case> cases = {
      {"no answer within the response limit", "HEAD", 0, {0ms, 200ms, 0ms, 0ms}, 0},
      {"a pause in the body past the read limit", "GET", 1000, {0ms, 0ms, 200ms, 0ms}, 1000},
      {"the whole exchange past its limit", "GET", 1000, {0ms, 0ms, 0ms, 300ms}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpFault stall;
    stall.stallAfter = c.stallAfter;
    peer_.SetFault("/t.bin", stall);
    HttpCall call = Get("/t.bin");
    call.method = c.method;
    call.timeouts = c.timeouts;
    Recorder sink;
    const HttpOutcome out = Fetch(std::move(call), sink);
    EXPECT_EQ(out.end, HttpEnd::TimedOut);
    EXPECT_FALSE(out.transportError.empty());
    EXPECT_EQ(sink.body.size(), c.bodyBytes);
    peer_.ReleaseStalls();
  }
}

TEST_F(HttpCoreTest, ACallSendsItsHeadersCredentialsAndBody) {
  peer_.SetPostReply("/up", 201, "made");
  HttpCall call = Get("/up");
  call.method = "PUT";
  call.headers = {{"X-First", "1"}, {"X-Second", "two"}};
  call.userPassword = "user:pa55";
  call.contentType = "application/json";
  call.body = std::string(5000, 'j');  // large enough that libcurl would ask for "100 Continue"
  call.keepConnection = false;
  const std::shared_ptr<Vantor::Loader::HttpTransfer> transfer = HttpCore::Start(std::move(call));
  transfer->Wait();
  const HttpOutcome& out = transfer->Outcome();
  EXPECT_EQ(out.end, HttpEnd::Completed) << out.transportError;
  EXPECT_EQ(out.head.status, 201);
  EXPECT_EQ(out.body, "made");
  const auto records = peer_.RequestsTo("/up");
  ASSERT_EQ(records.size(), 1u);
  const vantor::peer::HttpRecord& r = records[0];
  EXPECT_EQ(r.method, "PUT");
  EXPECT_EQ(r.Header("X-First"), "1");
  EXPECT_EQ(r.Header("X-Second"), "two");
  EXPECT_EQ(r.Header("Authorization"), "Basic dXNlcjpwYTU1");
  EXPECT_EQ(r.Header("Content-Type"), "application/json");
  EXPECT_FALSE(r.HasHeader("Expect"));
  EXPECT_EQ(r.body, std::string(5000, 'j'));
}

}  // namespace
}  // namespace loader_core_test
