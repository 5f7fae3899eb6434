#include "download_threads.h"

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "engine/core/log.h"

namespace Vantor::Update::detail {

namespace {

// Process-wide and never destroyed: detached threads may still end while statics are torn down.
struct Registry {
  std::mutex mutex;
  std::condition_variable changed;
  int live = 0;
  std::set<std::string> leased;
};

Registry& Shared() {
  static Registry* registry = new Registry();
  return *registry;
}

std::string LeaseKey(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

}  // namespace

void StartDownloadThread(std::function<void()> body) {
  Registry& r = Shared();
  {
    std::lock_guard lock(r.mutex);
    ++r.live;
  }
  try {
    std::thread([body = std::move(body)] {
      try {
        body();
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("download thread failed: ") + e.what());
      } catch (...) {
        engine::Log::Error("download thread failed");
      }
      Registry& shared = Shared();
      std::lock_guard lock(shared.mutex);
      --shared.live;
      shared.changed.notify_all();
    }).detach();
  } catch (...) {
    std::lock_guard lock(r.mutex);
    --r.live;
    r.changed.notify_all();
    throw;
  }
}

bool WaitForDownloadThreads(std::chrono::milliseconds timeout) {
  Registry& r = Shared();
  std::unique_lock lock(r.mutex);
  return r.changed.wait_for(lock, timeout, [&] { return r.live == 0; });
}

int LiveDownloadThreads() {
  Registry& r = Shared();
  std::lock_guard lock(r.mutex);
  return r.live;
}

FileLease::FileLease(const std::string& path, const std::atomic<bool>& cancelled) : key_(LeaseKey(path)) {
  Registry& r = Shared();
  std::unique_lock lock(r.mutex);
  // The holder lets go within one chunk of its own cancel; the poll only bounds how late we notice
  // that our own transfer was cancelled meanwhile.
  while (r.leased.count(key_) != 0) {
    if (cancelled.load()) return;
    r.changed.wait_for(lock, std::chrono::milliseconds(20));
  }
  r.leased.insert(key_);
  held_ = true;
}

FileLease::~FileLease() {
  if (!held_) return;
  Registry& r = Shared();
  std::lock_guard lock(r.mutex);
  r.leased.erase(key_);
  r.changed.notify_all();
}

}  // namespace Vantor::Update::detail
