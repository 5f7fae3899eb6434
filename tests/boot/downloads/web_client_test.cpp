// The resumable download client against the loopback peer: one stream, blocks, resuming from block
// files, validators, and the peer's faults.
#include "boot/breakpoint_web_client.h"
#include "boot/web_download.h"
#include "download_fixture.h"

namespace downloads_test {
namespace {

using vantor::peer::HttpFault;
using Vantor::Update::BreakpointWebClient;
using Vantor::Update::DownloadErrorKind;
using Vantor::Update::WebDownload;

// Publishes bodies on a loopback peer, downloads them with BreakpointWebClient or WebDownload, and
// compares the file, the reported outcome and the Range headers the peer saw. Transfers run on
// their own threads, so a test waits on a Recorder or on WaitForAllThreads before it looks at
// results. A block download first asks for the length, then fetches its ranges in parallel into
// numbered .tmp files beside an .etag file and joins them into the target. Where ranges cannot be
// used it falls back to one stream. Peer faults and the request log outlast a single download, so
// loops clear what the next case depends on.
class WebClientTest : public DownloadTest {};

TEST_F(WebClientTest, SingleStreamWritesTheFileThroughItsTmp) {
  const std::string body = RandomBytes(100000, 1);
  peer_.SetBody("/a.bin", body);
  BreakpointWebClient client;
  Recorder recorder;
  recorder.Attach(client);
  client.DownloadFileAsync(peer_.Url("/a.bin"), Target(), std::string("token"));
  ASSERT_TRUE(recorder.WaitForCompletion());
  EXPECT_FALSE(recorder.Only().error.has_value());
  EXPECT_EQ(ReadFile(Target()), body);
  EXPECT_TRUE(Leftovers(Target()).empty());
  EXPECT_EQ(recorder.LastReceived(), 100000);
  EXPECT_EQ(recorder.LastTotal(), 100000);
  EXPECT_FALSE(client.IsBusy());
  // An empty string stands for a request without a Range header. The single entry shows that
  // stream mode sends one request and does not ask for the length beforehand.
  EXPECT_EQ(RangesAsked(peer_, "/a.bin"), std::vector<std::string>{""});
}

TEST_F(WebClientTest, BlocksAskTheirRangesAndJoinInOrder) {
  struct Case {
    int blocks;
    std::vector<std::string> ranges;
  };
  // Range ends are inclusive, and a block spans size / blocks + 1 bytes until the size runs out.
  // With 3 blocks that is 1000 / 3 + 1 = 334, so they start at 0, 334 and 668, and the last holds
  // the remaining 332 bytes.
  const std::vector<Case> cases = {
      {1, {"bytes=0-999"}},
      {2, {"bytes=0-500", "bytes=501-999"}},
      {3, {"bytes=0-333", "bytes=334-667", "bytes=668-999"}},
  };
  const std::string body = RandomBytes(1000, 2);
  peer_.SetBody("/b.bin", body);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    // The cases share one URL, so ranges logged for the previous block count would otherwise be
    // compared too.
    peer_.ClearRequests();
    const std::string target = Target("b" + std::to_string(c.blocks) + ".bin");
    BreakpointWebClient client;
    Recorder recorder;
    recorder.Attach(client);
    client.DownloadFileMultiAsync(peer_.Url("/b.bin"), target, c.blocks);
    ASSERT_TRUE(recorder.WaitForCompletion());
    EXPECT_FALSE(recorder.Only().error.has_value());
    EXPECT_EQ(ReadFile(target), body);
    EXPECT_EQ(recorder.LastReceived(), 1000);
    std::vector<std::string> ranges = BlockRangesAsked(peer_, "/b.bin");
    // The blocks run in parallel and their requests can reach the peer in any order, so the list
    // is sorted before it is compared.
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, c.ranges);
    // The wait is static and covers the threads of all clients. Completion can be reported while a
    // worker is still winding down, and none should run on into the next case.
    ASSERT_TRUE(BreakpointWebClient::WaitForAllThreads(5s));
  }
  // Joined files leave no block or validator file behind.
  for (const auto& entry : fs::directory_iterator(root_ / "out")) EXPECT_EQ(entry.path().extension(), ".bin");
}

// Stops a two-block download when each block holds half its range, as an interrupted run leaves it.
class ResumeTest : public WebClientTest {
 protected:
  // Two blocks split this into 100001 and 99999 bytes. A stall at kSize / 4 = 50000 leaves about
  // half of each, 100000 bytes in total.
  static constexpr std::size_t kSize = 200000;
  // The caller must have published a body at /r.bin. The block files stay on disk for a second
  // client to find. An ASSERT that fails in here returns from this helper only, so the calling
  // test still goes on.
  void StartAndCutInHalf(const HttpFault& half) {
    peer_.SetGlobalFault(half);
    BreakpointWebClient first;
    Recorder recorder;
    recorder.Attach(first);
    first.DownloadFileMultiAsync(peer_.Url("/r.bin"), Target(), 2);
    ASSERT_TRUE(recorder.WaitForReceived(kSize / 2));
    // The byte count shows what the client took in, and this wait shows that both block requests
    // are being held. Only then is the cut at the same place on each run.
    ASSERT_TRUE(peer_.WaitForStalled(2, 10s));
    // Cancelling has to come before the stalls are released. In the other order the peer would
    // send the remaining halves and the download could finish.
    first.CancelAsync();
    peer_.ReleaseStalls();
    ASSERT_TRUE(BreakpointWebClient::WaitForAllThreads(10s));
    ASSERT_TRUE(peer_.WaitForIdle(10s));
    // A cancelled download reports nothing, and its blocks join nothing.
    EXPECT_TRUE(recorder.Completions().empty());
    EXPECT_FALSE(fs::exists(Target()));
    // The next download must get whole answers, and its ranges must be the only ones in the log.
    peer_.ClearFaults();
    peer_.ClearRequests();
  }
  HttpFault StallHalfOfEachBlock() const {
    HttpFault fault;
    // The length request carries no range, so it passes and the download gets as far as its
    // blocks.
    fault.rangedOnly = true;
    fault.stallAfter = kSize / 4;
    fault.chunkBytes = 4096;
    return fault;
  }
};

TEST_F(ResumeTest, ACutTransferResumesFromItsBlockFiles) {
  const std::string body = RandomBytes(kSize, 3);
  peer_.SetBody("/r.bin", body);
  StartAndCutInHalf(StallHalfOfEachBlock());
  EXPECT_EQ(fs::file_size(Target() + ".0.tmp"), kSize / 4);
  EXPECT_EQ(fs::file_size(Target() + ".1.tmp"), kSize / 4);
  EXPECT_TRUE(fs::exists(Target() + ".etag"));

  // Bytes sent during the interrupted run must not count towards the total checked below.
  peer_.ResetCounters();
  BreakpointWebClient second;
  Recorder recorder;
  recorder.Attach(second);
  second.DownloadFileMultiAsync(peer_.Url("/r.bin"), Target(), 2);
  ASSERT_TRUE(recorder.WaitForCompletion());
  EXPECT_FALSE(recorder.Only().error.has_value());
  EXPECT_EQ(Crc(ReadFile(Target())), Crc(body));
  std::vector<std::string> ranges = BlockRangesAsked(peer_, "/r.bin");
  std::sort(ranges.begin(), ranges.end());
  // Each block starts again at its first byte plus what its file holds: 0 + 50000 = 50000 and
  // 100001 + 50000 = 150001. The list is sorted as text, which puts 150001 before 50000.
  EXPECT_EQ(ranges, (std::vector<std::string>{"bytes=150001-199999", "bytes=50000-100000"}));
  // The resumed ranges hold 50001 and 49999 bytes, together the missing 100000.
  EXPECT_EQ(RangedBytesSent(peer_, "/r.bin"), kSize / 2);
  // Every received byte is reported, the kept halves first.
  EXPECT_EQ(recorder.LastReceived(), static_cast<std::int64_t>(kSize));
  EXPECT_TRUE(Leftovers(Target()).empty());
}

TEST_F(ResumeTest, ValidatorsDecideWhetherBlockFilesAreKept) {
  struct Case {
    const char* name;
    bool etag;
    bool lastModified;
    bool changeContent;
    bool resumes;
  };
  // A kept block file is used only if a validator shows that the content is the same. Either ETag
  // or Last-Modified is enough, but with neither the blocks start over, even though the body did
  // not change.
  const std::vector<Case> cases = {
      {"same etag", true, true, false, true},
      {"changed etag", true, true, true, false},
      {"last-modified only", false, true, false, true},
      {"no validator", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vantor::peer::HttpResourceOptions options;
    options.sendETag = c.etag;
    options.sendLastModified = c.lastModified;
    const std::string oldBody = RandomBytes(kSize, 4);
    peer_.SetBody("/r.bin", oldBody, options);
    StartAndCutInHalf(StallHalfOfEachBlock());
    const std::string body = c.changeContent ? RandomBytes(kSize, 5) : oldBody;
    // The body is published again in every case, so a resume also depends on the peer giving equal
    // content an equal validator. In the changed case, resuming would join halves of two different
    // bodies.
    peer_.SetBody("/r.bin", body, options);

    BreakpointWebClient second;
    Recorder recorder;
    recorder.Attach(second);
    second.DownloadFileMultiAsync(peer_.Url("/r.bin"), Target(), 2);
    ASSERT_TRUE(recorder.WaitForCompletion());
    EXPECT_FALSE(recorder.Only().error.has_value());
    EXPECT_EQ(ReadFile(Target()), body);
    std::vector<std::string> ranges = BlockRangesAsked(peer_, "/r.bin");
    std::sort(ranges.begin(), ranges.end());
    const std::vector<std::string> resumed = {"bytes=150001-199999", "bytes=50000-100000"};
    const std::vector<std::string> fresh = {"bytes=0-100000", "bytes=100001-199999"};
    EXPECT_EQ(ranges, c.resumes ? resumed : fresh);
    ASSERT_TRUE(BreakpointWebClient::WaitForAllThreads(5s));
    // All cases use the same target, and StartAndCutInHalf expects it to be absent after the cut.
    fs::remove(Target());
  }
}

TEST_F(WebClientTest, ACompleteBlockFileIsNotAskedAgain) {
  const std::string body = RandomBytes(1000, 6);
  peer_.SetBody("/c.bin", body);
  // Block 0 of 2 covers bytes 0-500, so 501 bytes are the complete block.
  WriteFile(Target() + ".0.tmp", body.substr(0, 501));
  // Without a matching validator file the planted block would be discarded and fetched again.
  WriteFile(Target() + ".etag", vantor::peer::DefaultETag(body));
  BreakpointWebClient client;
  Recorder recorder;
  recorder.Attach(client);
  client.DownloadFileMultiAsync(peer_.Url("/c.bin"), Target(), 2);
  ASSERT_TRUE(recorder.WaitForCompletion());
  EXPECT_FALSE(recorder.Only().error.has_value());
  EXPECT_EQ(ReadFile(Target()), body);
  // Block 0 is joined from disk with no request at all, so only the range of block 1 shows up.
  EXPECT_EQ(BlockRangesAsked(peer_, "/c.bin"), std::vector<std::string>{"bytes=501-999"});
}

TEST_F(WebClientTest, ABlockFileLongerThanItsRangeIsDeletedAndReported) {
  const std::string body = RandomBytes(1000, 7);
  peer_.SetBody("/d.bin", body);
  // Block 1 covers 501-999, which is 499 bytes, so a file of 600 cannot be a part of it.
  WriteFile(Target() + ".1.tmp", std::string(600, 'x'));
  WriteFile(Target() + ".etag", vantor::peer::DefaultETag(body));
  BreakpointWebClient client;
  Recorder recorder;
  recorder.Attach(client);
  client.DownloadFileMultiAsync(peer_.Url("/d.bin"), Target(), 2);
  ASSERT_TRUE(recorder.WaitForCompletion());
  const auto completion = recorder.Only();
  ASSERT_TRUE(completion.error.has_value());
  EXPECT_EQ(completion.error->kind, DownloadErrorKind::CacheFile);
  // The message names the block path without its .tmp ending.
  EXPECT_EQ(completion.error->message, "cache file is error!:" + Target() + ".1");
  EXPECT_FALSE(fs::exists(Target() + ".1.tmp"));
  EXPECT_FALSE(fs::exists(Target()));
  // The good block stays for the next run, which then only needs the damaged one.
  EXPECT_EQ(fs::file_size(Target() + ".0.tmp"), 501u);
  ASSERT_TRUE(BreakpointWebClient::WaitForAllThreads(5s));
  peer_.ClearRequests();
  Recorder again;
  // The same client is used again, which also shows that a failed download leaves it free to start
  // another. The new Recorder keeps the first run's error out of the second result.
  again.Attach(client);
  client.DownloadFileMultiAsync(peer_.Url("/d.bin"), Target(), 2);
  ASSERT_TRUE(again.WaitForCompletion());
  EXPECT_FALSE(again.Only().error.has_value());
  EXPECT_EQ(ReadFile(Target()), body);
  EXPECT_EQ(BlockRangesAsked(peer_, "/d.bin"), std::vector<std::string>{"bytes=501-999"});
}

TEST_F(WebClientTest, FaultsEndWithTheirErrorAndWriteNoTarget) {
  struct Case {
    const char* name;
    HttpFault fault;
    int blocks;
    DownloadErrorKind kind;
    const char* message;  // empty: not checked
  };
  // A method limits the fault to requests of that kind, and times limits how many requests it
  // hits. With times = 1 and GET, it hits the first GET of a block download, which is the length
  // request.
  auto status = [](int code, std::string method = {}, int times = -1) {
    HttpFault f;
    f.status = code;
    f.method = std::move(method);
    f.times = times;
    return f;
  };
  // The peer stops after this many body bytes although the head announced more. The length request
  // is not hurt by it, because it needs the head alone.
  auto cut = [](std::int64_t after) {
    HttpFault f;
    f.method = "GET";
    f.cutAfter = after;
    return f;
  };
  // Zero blocks selects the single stream. URL is a placeholder, since the peer's address is known
  // only at run time.
  const std::vector<Case> cases = {
      {"404 stream", status(404), 0, DownloadErrorKind::HttpStatus, "response error code = 404,url=URL"},
      {"500 length request", status(500, "GET", 1), 2, DownloadErrorKind::HttpStatus,
       "response error code = 500,url=URL"},
      {"500 blocks", status(500, "GET"), 2, DownloadErrorKind::HttpStatus, "response error code = 500,url=URL"},
      {"cut stream", cut(3000), 0, DownloadErrorKind::ShortBody, "download fail uri:URL "},
      {"cut blocks", cut(3000), 2, DownloadErrorKind::ShortBody, "download fail uri:URL "},
  };
  const std::string body = RandomBytes(20000, 8);
  peer_.SetBody("/e.bin", body);
  const std::string url = peer_.Url("/e.bin");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer_.SetGlobalFault(c.fault);
    // Naming the target after the case keeps the files apart and lets the check after the loop
    // find the block file of the last case.
    const std::string target = Target(std::string(c.name) + ".bin");
    BreakpointWebClient client;
    Recorder recorder;
    recorder.Attach(client);
    if (c.blocks > 0) {
      client.DownloadFileMultiAsync(url, target, c.blocks);
    } else {
      client.DownloadFileAsync(url, target);
    }
    ASSERT_TRUE(recorder.WaitForCompletion());
    const auto completion = recorder.Only();
    ASSERT_TRUE(completion.error.has_value());
    EXPECT_EQ(completion.error->kind, c.kind);
    std::string expected = c.message;
    // The search is case-sensitive, so it skips the lower-case url= and replaces the placeholder
    // after it.
    expected.replace(expected.find("URL"), 3, url);
    EXPECT_EQ(completion.error->message, expected);
    EXPECT_FALSE(fs::exists(target));
    // A failed stream removes its .tmp file, whereas a failed block keeps its numbered one.
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    ASSERT_TRUE(BreakpointWebClient::WaitForAllThreads(5s));
    peer_.ClearFaults();
  }
  // A cut block keeps what it received, so the next run asks only for the rest.
  EXPECT_EQ(fs::file_size(Target("cut blocks.bin") + ".0.tmp"), 3000u);
}

TEST_F(WebClientTest, BlocksFallBackToOneStreamWhenRangesAreNotHonoured) {
  struct Case {
    const char* name;
    HttpFault fault;
  };
  // The first peer answers a range request with the whole body, and the second gives no length to
  // split into blocks. Both must end in a plain stream.
  HttpFault ignore;
  ignore.ignoreRange = true;
  HttpFault noLength;
  noLength.noLength = true;
  const std::vector<Case> cases = {{"ignores range", ignore}, {"no length", noLength}};
  const std::string body = RandomBytes(50000, 9);
  peer_.SetBody("/g.bin", body);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    peer_.ClearRequests();
    peer_.SetGlobalFault(c.fault);
    const std::string target = Target(std::string(c.name) + "/g.bin");
    BreakpointWebClient client;
    Recorder recorder;
    recorder.Attach(client);
    client.DownloadFileMultiAsync(peer_.Url("/g.bin"), target, 2);
    ASSERT_TRUE(recorder.WaitForCompletion());
    EXPECT_FALSE(recorder.Only().error.has_value());
    EXPECT_EQ(ReadFile(target), body);
    EXPECT_TRUE(Leftovers(target).empty());
    // The last request is the one stream, without a range.
    auto ranges = RangesAsked(peer_, "/g.bin");
    // Calling back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges.back(), "");
    ASSERT_TRUE(BreakpointWebClient::WaitForAllThreads(5s));
    peer_.ClearFaults();
  }
}

TEST_F(WebClientTest, AStalledServerTimesOutAndASlowOneFinishes) {
  const std::string body = RandomBytes(30000, 10);
  peer_.SetBody("/s.bin", body);
  HttpFault stall;
  stall.method = "GET";
  // The head and 1000 of the 30000 bytes arrive before the peer goes quiet, so the time-out
  // strikes in the middle of the body.
  stall.stallAfter = 1000;
  peer_.SetGlobalFault(stall);
  WebDownload stalled(300);
  Recorder recorder;
  recorder.Attach(stalled);
  stalled.DownloadFileAsync(peer_.Url("/s.bin"), Target("stalled.bin"));
  ASSERT_TRUE(recorder.WaitForCompletion());
  ASSERT_TRUE(recorder.Only().error.has_value());
  EXPECT_EQ(recorder.Only().error->kind, DownloadErrorKind::TimedOut);
  peer_.ReleaseStalls();

  HttpFault slow;
  // Each block is about 15000 bytes, which makes 8 chunks with a delay of 2 ms each. Data keeps
  // coming, and the download must not be taken for a stalled one.
  slow.chunkDelay = 2ms;
  slow.chunkBytes = 2000;
  peer_.SetGlobalFault(slow);
  WebDownload patient(5000);
  Recorder second;
  second.Attach(patient);
  patient.DownloadFileMultiAsync(peer_.Url("/s.bin"), Target("slow.bin"), 2);
  ASSERT_TRUE(second.WaitForCompletion());
  EXPECT_FALSE(second.Only().error.has_value());
  EXPECT_EQ(ReadFile(Target("slow.bin")), body);
}

TEST_F(WebClientTest, BlocksEndingTogetherJoinOnce) {
  const std::string body = RandomBytes(4000, 11);
  peer_.SetBody("/j.bin", body);
  // Whether two blocks see themselves as the last one is a matter of timing, so one round would
  // prove little.
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    HttpFault hold;
    // If the length request were held too, the four blocks would never start and WaitForStalled
    // would fail.
    hold.rangedOnly = true;
    hold.stallAfter = 0;
    peer_.SetGlobalFault(hold);
    peer_.ClearRequests();
    const std::string target = Target("j" + std::to_string(round) + ".bin");
    BreakpointWebClient client;
    Recorder recorder;
    recorder.Attach(client);
    client.DownloadFileMultiAsync(peer_.Url("/j.bin"), target, 4);
    // Hold every block at its first byte, then let all of them go at once.
    ASSERT_TRUE(peer_.WaitForStalled(4, 5s));
    peer_.ReleaseStalls();
    ASSERT_TRUE(recorder.WaitForCompletion());
    // A second join could report late, so the completions are counted only after the threads have
    // ended.
    ASSERT_TRUE(BreakpointWebClient::WaitForAllThreads(5s));
    EXPECT_EQ(recorder.Completions().size(), 1u);
    EXPECT_EQ(ReadFile(target), body);
    peer_.ClearFaults();
  }
}

TEST_F(WebClientTest, PooledClientsCarryOnlyTheirCurrentUsersHandlers) {
  const std::string body = RandomBytes(5000, 12);
  peer_.SetBody("/p.bin", body);
  std::atomic<int> firstCalls{0};
  std::atomic<int> secondCalls{0};
  WebDownload* first = WebDownload::Get();
  // The handler gives the client back from inside its own completion call. The downcast is valid
  // because the client came from WebDownload::Get.
  first->SetDownloadFileCompleted([&](BreakpointWebClient& sender, const auto&) {
    ++firstCalls;
    WebDownload::Release(static_cast<WebDownload*>(&sender));
  });
  first->SetDownloadProgressChanged([](auto&, const auto&) {});
  first->DownloadFileAsync(peer_.Url("/p.bin"), Target("p1.bin"));
  // There is no Recorder here, so the end of the threads is the signal that the handler has run.
  ASSERT_TRUE(BreakpointWebClient::WaitForAllThreads(5s));
  ASSERT_EQ(firstCalls.load(), 1);

  WebDownload* second = WebDownload::Get();
  EXPECT_EQ(second, first);  // the pool hands the same client out again
  EXPECT_EQ(second->tryTimes, 0);
  second->SetDownloadFileCompleted([&](BreakpointWebClient& sender, const auto&) {
    ++secondCalls;
    WebDownload::Release(static_cast<WebDownload*>(&sender));
  });
  second->DownloadFileMultiAsync(peer_.Url("/p.bin"), Target("p2.bin"), 2);
  ASSERT_TRUE(BreakpointWebClient::WaitForAllThreads(5s));
  // A count of 2 would mean that the first user's handler was still attached when the client was
  // handed out again.
  EXPECT_EQ(firstCalls.load(), 1);
  EXPECT_EQ(secondCalls.load(), 1);
  EXPECT_EQ(ReadFile(Target("p2.bin")), body);
}

TEST_F(WebClientTest, TheLengthRequestIsAGetThatEndsAtItsHead) {
  // A host that signs its URLs for GET refuses HEAD, and this one sends one body byte and then
  // nothing: the length comes from the head alone, and the block download goes through.
  const std::string body = RandomBytes(300000, 13);
  peer_.SetBody("/signed.bin", body);
  HttpFault noHead;
  noHead.status = 403;
  noHead.method = "HEAD";
  // This fault is bound to the path and the next one is global, so both are in force together:
  // HEAD is refused and the first GET stalls.
  peer_.SetFault("/signed.bin", noHead);
  HttpFault stalledBody;
  stalledBody.method = "GET";
  stalledBody.stallAfter = 1;
  // Only the length request below meets the stall, and later GETs are answered in full.
  stalledBody.times = 1;
  peer_.SetGlobalFault(stalledBody);
  WebDownload probe(2000);  // reading the body would run into this time-out
  std::string error;
  EXPECT_EQ(probe.GetContentLength(peer_.Url("/signed.bin"), error), 300000);
  EXPECT_EQ(error, "");
  peer_.ReleaseStalls();
  peer_.ClearRequests();

  Recorder recorder;
  recorder.Attach(probe);
  // The HEAD fault still stands, so the length request made by the block download has to be a GET
  // as well.
  probe.DownloadFileMultiAsync(peer_.Url("/signed.bin"), Target(), 2);
  ASSERT_TRUE(recorder.WaitForCompletion());
  EXPECT_FALSE(recorder.Only().error.has_value());
  EXPECT_EQ(ReadFile(Target()), body);
  EXPECT_EQ(BlockRangesAsked(peer_, "/signed.bin"), (std::vector<std::string>{"bytes=0-150000", "bytes=150001-299999"}));
}

TEST_F(WebClientTest, ArgumentsBusyAndContentLength) {
  BreakpointWebClient client;
  // Bad arguments throw at the call itself and not through the completion handler. They leave the
  // client idle, as the download started further down shows.
  EXPECT_THROW(client.DownloadFileAsync(peer_.Url("/x"), ""), std::invalid_argument);
  EXPECT_THROW(client.DownloadFileAsync("", Target()), std::invalid_argument);
  EXPECT_THROW(client.DownloadFileMultiAsync(peer_.Url("/x"), Target(), 0), std::invalid_argument);

  HttpFault hold;
  // Holding the answer before its first byte keeps the operation open, so the busy checks do not
  // race with its end.
  hold.stallAfter = 0;
  peer_.SetBody("/busy.bin", "0123456789");
  peer_.SetFault("/busy.bin", hold);
  client.DownloadFileAsync(peer_.Url("/busy.bin"), Target());
  EXPECT_TRUE(client.IsBusy());
  try {
    client.DownloadFileAsync(peer_.Url("/busy.bin"), Target());
    ADD_FAILURE() << "a second operation started";
  } catch (const std::logic_error& e) {
    // std::invalid_argument is a std::logic_error too, so the exact text is what tells a busy
    // client from a bad argument.
    EXPECT_STREQ(e.what(), "WebClient does not support conccurent I/O operations.");
  }
  client.CancelAsync();
  // The client is free as soon as CancelAsync returns, with no wait for the worker.
  EXPECT_FALSE(client.IsBusy());
  peer_.ClearFaults();

  std::string error;
  EXPECT_EQ(client.GetContentLength(peer_.Url("/busy.bin"), error), 10);
  EXPECT_EQ(error, "");
  bool sawTag = false;
  // The headers are those of the length request just made, which lets a caller read the validator
  // without a download.
  for (const auto& [name, value] : client.ResponseHeaders())
    sawTag |= name == "ETag" && value == vantor::peer::DefaultETag("0123456789");
  EXPECT_TRUE(sawTag);
  // A failed request gives 0, so the error text is what tells it from an empty resource.
  EXPECT_EQ(client.GetContentLength(peer_.Url("/missing"), error), 0);
  EXPECT_EQ(error, "response error code = 404,url=" + peer_.Url("/missing"));
}

}  // namespace
}  // namespace downloads_test
