#pragma once
// The download-thread side of the background downloader: one task per entry being fetched.
//
//   main thread (LoadingQueue)          download threads                         main thread (Update)
//   task made, listed in loadingTasks ─> persistent copy right? ── yes ─┐
//                                        no: WebDownload from hosts[0]  │
//                                        completion: length, CRC-32 if  │
//                                          the entry knows it           │
//                                          wrong/error: retry (t = 1..) │
//                                          done or out of tries ────────┴─> webClients ─> states, queues
//
// Everything a task needs on its threads is copied into it on the main thread (name, sizes, URL
// parts, target, hosts), so download threads never read index entries, settings or the engine.
// The shared state outlives the component: threads only ever post into it, and once the component
// has gone (disposed) nothing they post is read.

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "boot/back_ground_queue.h"
#include "boot/web_download.h"
#include "receive_rate_window.h"

namespace Vantor::Update::detail {

struct QueueItem {
  BackGroundQueue* queue = nullptr;
  std::shared_ptr<ABInfo> info;  // the queue's own entry object
};

struct FinishedItem {
  QueueItem item;
  ABInfoState state = ABInfoState::None;
};

struct DownloadTask {
  std::string abName;
  std::uint32_t crc32 = 0;
  std::uint32_t size = 0;
  std::string requestName;  // the name as requested (with the CRC suffix when that setting is on)
  std::string target;       // the file in the persistent folder
  std::vector<std::string> hosts;
  bool blocks = false;
  WebDownload* client = nullptr;   // under syncRoot
  std::vector<QueueItem> waiters;  // under syncRoot: every queue this entry completes
};

struct BackgroundShared {
  std::mutex syncRoot;
  bool disposed = false;  // under syncRoot
  std::unordered_map<std::string, std::shared_ptr<DownloadTask>, NameHash, NameEqual> loadingTasks;
  std::vector<FinishedItem> webClients;  // the hand-over to the main thread

  // The speed window, fed from download threads and once per frame.
  void CalcReceiveBytes(std::int64_t bytes);
  void CloseSpeedWindow();

 private:
  std::mutex speedMutex_;
  ReceiveRateWindow speedWindow_;  // under speedMutex_
};

// Starts the task on a download thread (the task is already listed in loadingTasks).
void StartTask(const std::shared_ptr<BackgroundShared>& shared, const std::shared_ptr<DownloadTask>& task);

int CurrentBytesReceivedPerSecond();

}  // namespace Vantor::Update::detail
