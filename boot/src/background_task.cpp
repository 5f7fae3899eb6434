#include "background_task.h"

#include <atomic>
#include <exception>

#include "download_file.h"
#include "download_threads.h"
#include "engine/core/log.h"
#include "foundation/files/cutils.h"

namespace Vantor::Update::detail {

namespace {

std::atomic<int> gBytesReceivedPerSecond{0};

// Hands the task's result to every queue waiting for it and gives its client back. Download thread.
void Hand(BackgroundShared& shared, DownloadTask& task, ABInfoState state) {
  std::lock_guard lock(shared.syncRoot);
  if (shared.disposed) return;  // the component released every client itself
  shared.loadingTasks.erase(task.abName);
  for (const QueueItem& waiter : task.waiters) shared.webClients.push_back({waiter, state});
  task.waiters.clear();
  if (task.client) {
    WebDownload::Release(task.client);
    task.client = nullptr;
  }
}

// Starts one request of the task; false when it could not start. Caller holds syncRoot.
bool RealLoad(DownloadTask& task, WebDownload& client, const std::string& host, const std::string& timestamp) {
  std::string url = Vantor::Utils::CUtils::PathCombine(host, task.requestName);
  if (!timestamp.empty()) url += "?" + timestamp;
  try {
    if (task.blocks) {
      client.DownloadFileMultiAsync(url, task.target, 2);
    } else {
      client.DownloadFileAsync(url, task.target);
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("background download cannot start ab:" + task.abName + " url:" + url + " error:" + e.what());
    return false;
  }
}

// Loads again from the host of this try, or gives up; false when the task is over (handed or gone).
bool Retry(BackgroundShared& shared, DownloadTask& task, WebDownload& client) {
  std::unique_lock lock(shared.syncRoot);
  if (shared.disposed) return false;
  const std::string& host = task.hosts[static_cast<std::size_t>(client.tryTimes) % task.hosts.size()];
  if (RealLoad(task, client, host, std::to_string(client.tryTimes))) return true;
  lock.unlock();
  Hand(shared, task, ABInfoState::None);
  return false;
}

// The entry's CRC-32 is known: an index gives 0 for a file it has no CRC of.
bool HasCrc(const DownloadTask& task) { return task.crc32 != 0; }

bool CrcMatches(const DownloadTask& task) {
  std::uint32_t read = 0;
  return CrcCheck::GetLocalFileCrc(task.target, read) == task.crc32 && read == task.size;
}

// What a downloaded file is worth: empty when its length is the entry's and so is its CRC-32 (when
// known; it catches damaged data), else the reason.
std::string CheckDownloaded(const DownloadTask& task, std::int64_t& length) {
  length = FileLength(task.target);
  if (length != static_cast<std::int64_t>(task.size)) return "length";
  if (HasCrc(task) && !CrcMatches(task)) return "crc";
  return {};
}

// The persistent copy is the entry's already. It must exist (a missing file reads as CRC 0) and
// match a known CRC-32: a copy of unknown content is fetched again.
bool AlreadyPresent(const DownloadTask& task) {
  return FileLength(task.target) == static_cast<std::int64_t>(task.size) && HasCrc(task) && CrcMatches(task);
}

void OnCompleted(const std::shared_ptr<BackgroundShared>& shared, const std::shared_ptr<DownloadTask>& task,
                 WebDownload& client, const DownloadFileCompletion& completion) {
  client.tryTimes += 1;
  const int maxTries = 3 * static_cast<int>(task->hosts.size());
  const int tries = client.tryTimes;
  const std::string& nextHost = task->hosts[static_cast<std::size_t>(tries) % task->hosts.size()];
  if (completion.error) {
    if (tries <= maxTries) {
      engine::Log::Warning("background download error ab:" + task->abName + ", tryTimes=" + std::to_string(tries) +
                           ",host=" + nextHost + ",error:" + completion.error->message);
      Retry(*shared, *task, client);
      return;
    }
    engine::Log::Error("background download error message " + completion.error->message + " \r\n trace ");
    Hand(*shared, *task, ABInfoState::None);
    return;
  }
  std::int64_t length = 0;
  const std::string wrong = CheckDownloaded(*task, length);
  if (wrong.empty()) {
    Hand(*shared, *task, ABInfoState::Success);
    return;
  }
  const std::string detail = wrong == "length"
                                 ? "(length:" + std::to_string(length) + "!=size:" + std::to_string(task->size) + ")"
                                 : "(crc of " + std::to_string(length) + " bytes!=crc32)";
  // A file that is not the entry's is never left behind: the next try starts from nothing.
  RemoveIfExists(task->target);
  if (tries <= maxTries) {
    engine::Log::Warning("background complete " + wrong + " check is wrong ab:" + task->abName + " ," + detail +
                         " crc=" + std::to_string(task->crc32) + ",tryTimes" + std::to_string(tries) +
                         ",host:" + nextHost);
    Retry(*shared, *task, client);
    return;
  }
  engine::Log::Warning("background complete " + wrong + " check is wrong tryMaxTimes:" + std::to_string(tries) +
                       " .ab:" + task->abName + " " + detail + " crc=" + std::to_string(task->crc32) +
                       ",host:" + nextHost);
  Hand(*shared, *task, ABInfoState::None);
}

void RunTask(const std::shared_ptr<BackgroundShared>& shared, const std::shared_ptr<DownloadTask>& task) {
  if (AlreadyPresent(*task)) {
    Hand(*shared, *task, ABInfoState::Success);
    return;
  }
  if (task->hosts.empty()) {
    engine::Log::Error("background download has no host ab:" + task->abName);
    Hand(*shared, *task, ABInfoState::None);
    return;
  }
  WebDownload* client = WebDownload::Get();
  client->SetDownloadProgressChanged([shared](BreakpointWebClient&, const DownloadingProgressChangedEventArgs& e) {
    shared->CalcReceiveBytes(e.BytesRead);
  });
  client->SetDownloadFileCompleted([shared, task](BreakpointWebClient& sender, const DownloadFileCompletion& e) {
    OnCompleted(shared, task, static_cast<WebDownload&>(sender), e);
  });
  std::unique_lock lock(shared->syncRoot);
  if (shared->disposed) {
    lock.unlock();
    WebDownload::Release(client);
    return;
  }
  task->client = client;
  if (RealLoad(*task, *client, task->hosts.front(), {})) return;
  lock.unlock();
  Hand(*shared, *task, ABInfoState::None);
}

}  // namespace

void BackgroundShared::CalcReceiveBytes(std::int64_t bytes) {
  std::lock_guard lock(speedMutex_);
  if (const std::optional<double> rate = speedWindow_.Add(bytes)) gBytesReceivedPerSecond = static_cast<int>(*rate);
}

void BackgroundShared::CloseSpeedWindow() {
  std::lock_guard lock(speedMutex_);
  speedWindow_.Close();
}

void StartTask(const std::shared_ptr<BackgroundShared>& shared, const std::shared_ptr<DownloadTask>& task) {
  try {
    StartDownloadThread([shared, task] { RunTask(shared, task); });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("background download cannot start a thread: ") + e.what());
    Hand(*shared, *task, ABInfoState::None);
  }
}

int CurrentBytesReceivedPerSecond() { return gBytesReceivedPerSecond.load(); }

}  // namespace Vantor::Update::detail
