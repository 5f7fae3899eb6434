// Download benchmarks against the loopback HTTP peer:
// - BlockDownloadVsCurl: a 256 MiB file fetched to a file in block mode (2 blocks over 2 connections,
//   then the join) and by libcurl's easy interface in this process (one connection), back to back in
//   each iteration; counters give both throughputs and their ratio (blocks over libcurl).
// - ResumeAfterCutAtHalf: the peer cuts every block at half its range; the next run resumes from the
//   block files. Counters give the bytes the resumed run fetched, the bytes that were missing, the
//   excess (fetched beyond what was missing) and one block's size, the most the excess may be.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "boot/breakpoint_web_client.h"
#include "curl_anchor.h"
#include "http_peer.h"
#include "paired_ratio.h"

namespace {

namespace fs = std::filesystem;
using Vantor::Update::BreakpointWebClient;

// 256 MiB is a multiple of 8 and splits evenly into kBlocks, so the fill loop leaves no zero tail
// and each block is exactly 128 MiB.
constexpr std::size_t kFileSize = 256u << 20;
constexpr int kBlocks = 2;

struct Fixture {
  Fixture() : folder(fs::temp_directory_path() / ("vantor_bench_downloads_" + std::to_string(::getpid()))) {
    // A folder left behind by an earlier process with the same id would otherwise supply stale
    // block files.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The fixed seed gives the same body in each run, so results stay comparable between runs.
    std::mt19937_64 random(42);
    std::string body(kFileSize, '\0');
    for (std::size_t i = 0; i + 8 <= body.size(); i += 8) {
      const std::uint64_t v = random();
      std::memcpy(body.data() + i, &v, 8);
    }
    vantor::peer::HttpPeerOptions options;
    options.recordBodies = false;
    peer.emplace(options);
    peer->SetBody("/big.bin", body);
  }
  ~Fixture() {
    // The peer stops serving before its folder goes. For the shared fixture this happens at
    // process exit.
    peer->Stop();
    fs::remove_all(folder);
  }
  std::string Url() const { return peer->Url("/big.bin"); }
  std::string Target(const char* name) const { return (folder / name).string(); }

  fs::path folder;
  std::optional<vantor::peer::HttpPeer> peer;
};

Fixture& Shared() {
  // Built on the first call, which both benchmarks make before their loops, so generating the body
  // is never timed and happens once.
  static Fixture fixture;
  return fixture;
}

// Runs one download to its end; the error text, or empty.
std::string Download(BreakpointWebClient& client, const std::string& url, const std::string& target) {
  // The completion handler captures these three locals by reference, so this function must not
  // return before the handler has finished with them.
  std::mutex mutex;
  std::condition_variable done;
  std::optional<std::string> result;
  client.SetDownloadFileCompleted([&](BreakpointWebClient&, const Vantor::Update::DownloadFileCompletion& e) {
    std::lock_guard lock(mutex);
    // An empty string means success, while an unset optional means still running. The wait below
    // relies on that difference.
    result = e.error ? e.error->message : std::string();
    done.notify_all();
  });
  client.DownloadFileMultiAsync(url, target, kBlocks);
  std::unique_lock lock(mutex);
  // The predicate also covers a completion that arrives before this thread starts to wait, whose
  // notification would otherwise be missed.
  done.wait(lock, [&] { return result.has_value(); });
  std::string error = *result;
  // Released before the wait for the threads, so a thread that still needs the mutex can finish.
  // That wait lies inside the time BlockDownloadVsCurl measures for the blocks.
  lock.unlock();
  BreakpointWebClient::WaitForAllThreads(std::chrono::seconds(30));
  return error;
}

void BlockDownloadVsCurl(benchmark::State& state) {
  Fixture& f = Shared();
  vantor_bench::PairedTimes times(vantor_bench::RatioOf::Throughput);
  for (auto _ : state) {
    // Both targets go before either download, outside the timed parts. Otherwise a file from the
    // previous iteration could be reused or could satisfy the size check. Removing a file that
    // does not exist is no error, as in the first iteration.
    fs::remove(f.Target("curl.bin"));
    fs::remove(f.Target("ours.bin"));
    bool curlOk = false;
    const double curl = vantor_bench::WallSeconds([&] { curlOk = vantor_bench::CurlEasyGetToFile(f.Url(), f.Target("curl.bin")); });
    if (!curlOk) {
      state.SkipWithError("curl failed");
      break;
    }
    BreakpointWebClient client;
    std::string error;
    const double ours = vantor_bench::WallSeconds([&] { error = Download(client, f.Url(), f.Target("ours.bin")); });
    if (!error.empty() || fs::file_size(f.Target("ours.bin")) != kFileSize) {
      state.SkipWithError(("download failed: " + error).c_str());
      break;
    }
    // With manual time, the benchmark's own time is the block download alone; libcurl's time
    // enters only through the pair.
    state.SetIterationTime(ours);
    times.Add(curl, ours);
  }
  const double mib = static_cast<double>(kFileSize) / (1 << 20);
  times.Report(state, "curl", "blocks", mib);
  state.SetBytesProcessed(static_cast<std::int64_t>(kFileSize) * state.iterations());
  state.SetLabel("blocks: " + std::to_string(kBlocks) + " connections; libcurl: 1 connection; MiB/s, wall time");
}
BENCHMARK(BlockDownloadVsCurl)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void ResumeAfterCutAtHalf(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string target = f.Target("resume.bin");
  const std::int64_t blockSize = static_cast<std::int64_t>(kFileSize / kBlocks);
  double refetched = 0, missing = 0, excess = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Clears the finished target and any block files of the previous iteration, so the first run
    // starts from nothing.
    for (const auto& entry : fs::directory_iterator(f.folder)) fs::remove(entry.path());
    vantor::peer::HttpFault cut;
    cut.method = "GET";
    // Half of a 128 MiB block: each response ends after 64 MiB.
    cut.cutAfter = blockSize / 2;
    f.peer->SetGlobalFault(cut);
    BreakpointWebClient first;
    std::string error = Download(first, f.Url(), target);
    // The peer has to be idle before the fault is lifted and the counters are reset; a late
    // response of the cut run could otherwise go on uncut or count towards the resumed run.
    f.peer->WaitForIdle(std::chrono::seconds(30));
    f.peer->ClearFaults();
    // Here an error is the expected result: without one there would be nothing to resume.
    if (error.empty()) {
      state.SkipWithError("the cut download did not fail");
      break;
    }
    // Sums what the cut run left in target.0.tmp and target.1.tmp. If each holds 64 MiB, kept is
    // 128 MiB and the resumed run lacks the other 128 MiB.
    std::int64_t kept = 0;
    for (int i = 0; i < kBlocks; ++i)
      kept += static_cast<std::int64_t>(fs::file_size(target + "." + std::to_string(i) + ".tmp"));
    f.peer->ResetCounters();
    state.ResumeTiming();

    BreakpointWebClient second;
    error = Download(second, f.Url(), target);
    state.PauseTiming();
    // Waiting for idle makes the peer's byte count final before it is read.
    f.peer->WaitForIdle(std::chrono::seconds(30));
    if (!error.empty() || fs::file_size(target) != kFileSize) {
      state.SkipWithError(("resume failed: " + error).c_str());
      break;
    }
    const double fetched = static_cast<double>(f.peer->BodyBytesSent());
    const double lacking = static_cast<double>(static_cast<std::int64_t>(kFileSize) - kept);
    refetched += fetched;
    missing += lacking;
    // For example, with 128 MiB missing and 130 MiB sent, the excess is 2 MiB, well under the
    // limit of one 128 MiB block.
    excess += fetched - lacking;
    if (fetched - lacking > static_cast<double>(blockSize)) {
      state.SkipWithError("the resumed run fetched more than one block beyond what was missing");
      break;
    }
    // The loop body starts by pausing, so the timer must be running again when an iteration ends.
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["refetched_bytes"] = refetched / n;
  state.counters["missing_bytes"] = missing / n;
  state.counters["excess_bytes"] = excess / n;
  state.counters["block_bytes"] = static_cast<double>(blockSize);
  state.SetLabel(std::to_string(kBlocks) + " connections");
}
// Wall time, because the transfer runs on other threads, whose work the main thread's CPU time
// would not show.
BENCHMARK(ResumeAfterCutAtHalf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
}  // namespace
