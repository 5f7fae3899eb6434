#pragma once
// Shared pieces of the download tests: a temporary folder per test, a loopback HTTP peer, content
// made of seeded random bytes, and a recorder that collects a client's events from its threads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "boot/breakpoint_web_client.h"
#include "foundation/bytes.h"
#include "foundation/crypto/crc32.h"
#include "http_peer.h"
#include "test_support/files.h"
#include "test_support/temp_folder.h"

namespace downloads_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string RandomBytes(std::size_t size, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

using vantor_test::ReadFile;
using vantor_test::WriteFile;

inline std::uint32_t Crc(std::string_view bytes) { return Vantor::Update::Crc32::Compute(Vantor::AsBytes(bytes)); }

// The Range header of every GET to path, in arrival order ("" for none).
inline std::vector<std::string> RangesAsked(const vantor::peer::HttpPeer& peer, const std::string& path) {
  std::vector<std::string> ranges;
  for (const auto& r : peer.RequestsTo(path))
    if (r.method == "GET") ranges.push_back(r.Header("Range"));
  return ranges;
}
// The ranges of a block download, sorted: its first request is the length request, a plain GET
// (never HEAD), and every later one asks a range.
inline std::vector<std::string> BlockRangesAsked(const vantor::peer::HttpPeer& peer, const std::string& path) {
  std::vector<std::string> ranges = RangesAsked(peer, path);
  EXPECT_EQ(peer.CountRequests(path, "HEAD"), 0);
  if (ranges.empty() || !ranges.front().empty()) {
    ADD_FAILURE() << "no length request to " << path;
    return ranges;
  }
  ranges.erase(ranges.begin());
  std::sort(ranges.begin(), ranges.end());
  return ranges;
}
// Body bytes the peer sent on ranged answers (a length request's unread body left out).
inline std::uint64_t RangedBytesSent(const vantor::peer::HttpPeer& peer, const std::string& path) {
  std::uint64_t sent = 0;
  for (const auto& r : peer.RequestsTo(path))
    if (r.HasHeader("Range")) sent += r.bodyBytesSent;
  return sent;
}

// What one client reported, copied out of its events.
class Recorder {
 public:
  struct Completion {
    std::optional<Vantor::Update::DownloadError> error;
    std::int64_t totalBytes = -1;
  };

  void Attach(Vantor::Update::BreakpointWebClient& client) {
    client.SetDownloadProgressChanged([this](auto&, const Vantor::Update::DownloadingProgressChangedEventArgs& e) {
      std::lock_guard lock(mutex_);
      lastReceived_ = e.BytesReceived;
      lastTotal_ = e.TotalBytesToReceive;
      ++progressEvents_;
      changed_.notify_all();
    });
    client.SetDownloadFileCompleted([this](auto&, const Vantor::Update::DownloadFileCompletion& e) {
      std::lock_guard lock(mutex_);
      completions_.push_back({e.error, e.totalBytes});
      changed_.notify_all();
    });
  }

  bool WaitForCompletion(std::chrono::milliseconds timeout = 10s) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return !completions_.empty(); });
  }
  bool WaitForReceived(std::int64_t bytes, std::chrono::milliseconds timeout = 10s) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return lastReceived_ >= bytes; });
  }
  std::vector<Completion> Completions() const {
    std::lock_guard lock(mutex_);
    return completions_;
  }
  Completion Only() const {
    std::lock_guard lock(mutex_);
    EXPECT_EQ(completions_.size(), 1u);
    return completions_.empty() ? Completion{} : completions_.front();
  }
  std::int64_t LastReceived() const {
    std::lock_guard lock(mutex_);
    return lastReceived_;
  }
  std::int64_t LastTotal() const {
    std::lock_guard lock(mutex_);
    return lastTotal_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Completion> completions_;
  std::int64_t lastReceived_ = 0;
  std::int64_t lastTotal_ = 0;
  int progressEvents_ = 0;
};

class DownloadTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Stalled answers hold download threads; let them go before waiting for the threads.
    peer_.ReleaseStalls();
    EXPECT_TRUE(Vantor::Update::BreakpointWebClient::WaitForAllThreads(10s));
    peer_.Stop();
  }

  std::string Target(const std::string& name = "f.bin") const { return (root_ / "out" / name).string(); }
  // Names in the target's folder other than the target itself (partial, block and validator files).
  std::vector<std::string> Leftovers(const std::string& target) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(target).parent_path()))
      if (entry.path() != fs::path(target)) names.push_back(entry.path().filename().string());
    return names;
  }
  vantor_test::TempFolder root_{"vantor_downloads_"};  // first: removed after the peer has stopped
  vantor::peer::HttpPeer peer_;
};

}  // namespace downloads_test
