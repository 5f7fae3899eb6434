// The background downloader's main-thread side: queues, download slots, starting tasks and taking
// their results. The download-thread side is in background_task.cpp.
//
// Queue work happens only on the main thread, always under syncRoot: AddTask enqueues, LoadingQueue
// dequeues, Update completes. Download threads touch only the task list and the hand-over list, under
// the same lock, so both sides of every shared list hold it.
#include "boot/back_ground_download.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "background_task.h"
#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "foundation/files/confined_path.h"
#include "foundation/files/cutils.h"
#include "loader/content_name.h"
#include "loader/script_progress.h"
#include "loader/manifest_manager.h"
#include "loader/vantor_setting.h"

namespace Vantor::Update {

namespace {

using Loader::ManifestManager;

// Made idle: nothing runs until a task is added.
engine::PersistentService<BackGroundDownload>& Service() {
  static engine::PersistentService<BackGroundDownload> service(
      "BackGroundDownload", {.onMade = [](BackGroundDownload& downloader) {
        downloader.SetEnabled(false);
        downloader.loadingCount = 0;
      }});
  return service;
}

int& CachedCarrierSetting() {
  static int cached = -1;
  return cached;
}

bool InBand(const ABInfo& info, std::int32_t low, std::int32_t high) {
  return info.priority >= low && info.priority <= high;
}

}  // namespace

int BackGroundDownload::BreakPointLength = BackGroundDownload::kDefaultBreakPointLength;

BackGroundDownload::BackGroundDownload() : shared_(std::make_shared<detail::BackgroundShared>()) {}

BackGroundDownload::~BackGroundDownload() = default;

BackGroundDownload* BackGroundDownload::instance() { return Service().GetIfWorld(); }

void BackGroundDownload::Dispose() {
  BackGroundDownload* live = Service().Existing();
  Service().Release(live);
  if (live) live->GetSceneObject()->GetWorld().DestroyImmediate(live->GetSceneObject());
}

int BackGroundDownload::BytesReceivedPerSecond() { return detail::CurrentBytesReceivedPerSecond(); }

bool BackGroundDownload::carrierDataNetwork() {
  int& cached = CachedCarrierSetting();
  if (cached < 0) {
    engine::World* world = engine::World::CurrentOrNull();
    cached = world ? world->Prefs().GetInt(_keyCarrierDataNetwork, 0) : 0;
  }
  return cached == 1;
}

void BackGroundDownload::SetCarrierDataNetwork(bool allowed) {
  CachedCarrierSetting() = allowed ? 1 : 0;
  if (engine::World* world = engine::World::CurrentOrNull())
    world->Prefs().SetInt(_keyCarrierDataNetwork, allowed ? 1 : 0);
}

void BackGroundDownload::Awake() {
  if (BackGroundDownload* live = Service().Existing(); live && live != this)
    engine::Log::Warning("BackGroundDownload: a second downloader was made; use BackGroundDownload::instance()");
  Service().Claim(this);
  outputPath_ = Vantor::Utils::CUtils::realPersistentDataPath() + "/";
  netState_ = GetSceneObject()->GetWorld().Facts().reachability;
  // On-demand bundles of the loader queue here (at the user band), starting nothing by themselves.
  ManifestManager::queueDownload = [](const std::shared_ptr<ABInfo>& info, int priority) {
    if (BackGroundDownload* downloader = Service().Existing()) downloader->AddTask(info, priority, nullptr, nullptr);
  };
}

void BackGroundDownload::Start() { CheckLoadingCount(); }

void BackGroundDownload::OnDestroy() {
  std::vector<WebDownload*> clients;
  {
    std::lock_guard lock(shared_->syncRoot);
    shared_->disposed = true;
    for (auto& [name, task] : shared_->loadingTasks) {
      if (task->client) clients.push_back(task->client);
      task->client = nullptr;
    }
    shared_->loadingTasks.clear();
    shared_->webClients.clear();
  }
  // Outside the lock: a client's handler may be waiting for it, and Release waits for that handler.
  for (WebDownload* client : clients) WebDownload::Release(client);
  loadQueue_.clear();
  loadQueueDic_.clear();
  Service().Release(this);
  ManifestManager::queueDownload = nullptr;
}

void BackGroundDownload::CheckLoadingCount() {
  switch (netState_) {
    case engine::NetworkReachability::NotReachable:
      loadingCount = 0;
      break;
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      loadingCount = carrierDataNetwork() || alwaysDownLoad_ ? 2 : 0;
      break;
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      loadingCount = 3;
      break;
  }
}

BackGroundQueue* BackGroundDownload::GetLoadQueue(int priority) {
  std::lock_guard lock(shared_->syncRoot);
  auto& slot = loadQueueDic_[priority];
  if (!slot) slot = std::make_unique<BackGroundQueue>(priority);
  BackGroundQueue* queue = slot.get();
  if (std::find(loadQueue_.begin(), loadQueue_.end(), queue) == loadQueue_.end()) {
    auto lower = std::find_if(loadQueue_.begin(), loadQueue_.end(),
                              [&](const BackGroundQueue* q) { return q->priority < priority; });
    loadQueue_.insert(lower, queue);
  }
  return queue;
}

BackGroundQueue* BackGroundDownload::QueueOf(int priority) const {
  auto it = loadQueueDic_.find(priority);
  return it == loadQueueDic_.end() ? nullptr : it->second.get();
}

std::uint32_t BackGroundDownload::AddTask(const std::shared_ptr<ABInfo>& info, int priority,
                                          ProgressCallback onProgress, CompleteCallback onComplete) {
  if (!info) return 0;
  BackGroundQueue* queue = GetLoadQueue(priority);
  std::lock_guard lock(shared_->syncRoot);
  queue->onProgress = std::move(onProgress);
  queue->onComplete = std::move(onComplete);
  if (queue->Holds(info->abName)) return 0;
  queue->Enqueue(info);
  return info->size;
}

std::uint32_t BackGroundDownload::AddTask(const std::vector<std::shared_ptr<ABInfo>>& infos, int priority,
                                          ProgressCallback onProgress, CompleteCallback onComplete) {
  if (infos.empty()) return 0;
  std::uint32_t total = 0;
  for (const auto& info : infos) total += AddTask(info, priority, onProgress, onComplete);
  return total;
}

std::uint32_t BackGroundDownload::QueueSorted(std::vector<std::shared_ptr<ABInfo>> infos, int priority,
                                              ProgressCallback onProgress, CompleteCallback onComplete) {
  std::stable_sort(infos.begin(), infos.end(), ABInfoComparer());
  return AddTask(infos, priority, std::move(onProgress), std::move(onComplete));
}

bool BackGroundDownload::IsPresent(const ABInfo& info) const {
  if (!Loader::IsContentNameSafe(info.abName)) return false;
  auto path = Vantor::Utils::ConfinedPath(Vantor::Utils::CUtils::realPersistentDataPath(), info.abName);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

std::uint32_t BackGroundDownload::AddFirstManifestTask(const std::shared_ptr<FileManifest>& mainifest1,
                                                       const std::shared_ptr<FileManifest>& mainifest2,
                                                       ProgressCallback onProgress, CompleteCallback onComplete) {
  if (!mainifest1) return 0;
  std::vector<std::shared_ptr<ABInfo>> list = mainifest1->CompareFileManifest(mainifest2.get());
  std::unordered_set<std::string, NameHash, NameEqual> listed;
  for (const auto& info : list) listed.insert(info->abName);
  for (const auto& info : mainifest1->allAbInfo()) {
    if (info && InBand(*info, FileManifestOptions::FirstLoadPriority, FileManifestOptions::AutoHotPriority - 1) &&
        listed.insert(info->abName).second)
      list.push_back(info);
  }
  return QueueSorted(std::move(list), FileManifestOptions::FirstLoadPriority, std::move(onProgress),
                     std::move(onComplete));
}

std::uint32_t BackGroundDownload::AddDiffManifestTask(const std::shared_ptr<FileManifest>& mainifest1,
                                                      const std::shared_ptr<FileManifest>& mainifest2,
                                                      ProgressCallback onProgress, CompleteCallback onComplete) {
  if (!mainifest1) return 0;
  std::vector<std::shared_ptr<ABInfo>> list = mainifest1->CompareFileManifest(mainifest2.get());
  if (VantorSetting::spliteExtensionFolder) {
    std::erase_if(list, [&](const std::shared_ptr<ABInfo>& info) {
      return !(info->priority <= FileManifestOptions::AutoHotPriority || IsPresent(*info));
    });
  }
  return QueueSorted(std::move(list), FileManifestOptions::FirstLoadPriority, std::move(onProgress),
                     std::move(onComplete));
}

std::uint32_t BackGroundDownload::AddBackgroundManifestTask(const std::shared_ptr<FileManifest>& mainifest1,
                                                            ProgressCallback onProgress, CompleteCallback onComplete) {
  if (!mainifest1) return 0;
  std::vector<std::shared_ptr<ABInfo>> list;
  for (const auto& info : mainifest1->allAbInfo()) {
    if (info && InBand(*info, FileManifestOptions::AutoHotPriority, FileManifestOptions::ManualPriority - 1) &&
        !IsPresent(*info))
      list.push_back(info);
  }
  return QueueSorted(std::move(list), FileManifestOptions::StreamingAssetsPriority, std::move(onProgress),
                     std::move(onComplete));
}

std::uint32_t BackGroundDownload::AddManualManifestTask(const std::shared_ptr<FileManifest>& mainifest1,
                                                        const std::string& folder, ProgressCallback onProgress,
                                                        CompleteCallback onComplete) {
  if (!mainifest1) return 0;
  std::vector<std::shared_ptr<ABInfo>> list;
  for (const auto& info : mainifest1->allAbInfo()) {
    if (info && info->abName.find(folder) != std::string::npos && !IsPresent(*info)) list.push_back(info);
  }
  return QueueSorted(std::move(list), FileManifestOptions::ManualPriority, std::move(onProgress),
                     std::move(onComplete));
}

void BackGroundDownload::Begin() {
  SetEnabled(true);
  CheckLoadingCount();
  shared_->CloseSpeedWindow();
  LoadingQueue();
}

void BackGroundDownload::Suspend() {
  SetEnabled(false);
  loadingCount = 0;
}

int BackGroundDownload::RunningCount() const {
  std::lock_guard lock(shared_->syncRoot);
  return static_cast<int>(shared_->loadingTasks.size());
}

void BackGroundDownload::LoadingQueue() {
  std::vector<std::shared_ptr<detail::DownloadTask>> started;
  {
    std::lock_guard lock(shared_->syncRoot);
    if (shared_->disposed) return;
    auto queue = loadQueue_.begin();
    while (queue != loadQueue_.end() && loadingCount - static_cast<int>(shared_->loadingTasks.size()) > 0) {
      if ((*queue)->Count() == 0) {
        queue = loadQueue_.erase(queue);
        continue;
      }
      std::shared_ptr<ABInfo> info = (*queue)->Dequeue();
      if (auto running = shared_->loadingTasks.find(info->abName); running != shared_->loadingTasks.end()) {
        // Already downloading for another queue: its result completes this queue too.
        running->second->waiters.push_back({*queue, info});
        continue;
      }
      if (auto task = RunningTask(*queue, info)) started.push_back(std::move(task));
    }
    if (queue != loadQueue_.end() && (*queue)->Count() == 0) loadQueue_.erase(queue);
  }
  // Started outside the lock: a thread that cannot start hands its failure over under it.
  for (const auto& task : started) detail::StartTask(shared_, task);
}

std::shared_ptr<detail::DownloadTask> BackGroundDownload::RunningTask(BackGroundQueue* queue,
                                                                      const std::shared_ptr<ABInfo>& info) {
  std::optional<std::string> target;
  if (Loader::CheckContentName(info->abName, "background download"))
    target = Vantor::Utils::ConfinedPath(Vantor::Utils::CUtils::realPersistentDataPath(), info->abName);
  if (!target || info->abName.empty()) {
    engine::Log::Error("background download refuses the name ab:" + info->abName);
    shared_->webClients.push_back({{queue, info}, ABInfoState::None});
    return nullptr;
  }
  auto task = std::make_shared<detail::DownloadTask>();
  task->abName = info->abName;
  task->crc32 = info->crc32;
  task->size = info->size;
  task->target = *target;
  task->requestName = info->abName;
  if (VantorSetting::appendCrcToFile && info->crc32 != 0 && VantorSetting::instance())
    task->requestName = Vantor::Utils::CUtils::InsertAssetBundleName(info->abName, "_" + std::to_string(info->crc32));
  task->hosts = hosts;
  task->blocks = !(BreakPointLength >= 0 && static_cast<std::int64_t>(info->size) < BreakPointLength);
  task->waiters.push_back({queue, info});
  shared_->loadingTasks[info->abName] = task;
  return task;
}

void BackGroundDownload::DrainFinished() {
  std::vector<detail::FinishedItem> finished;
  {
    std::lock_guard lock(shared_->syncRoot);
    finished.swap(shared_->webClients);
  }
  for (const detail::FinishedItem& done : finished) {
    const std::shared_ptr<ABInfo>& info = done.item.info;
    info->state = done.state;
    if (auto installed = ManifestManager::GetABInfo(info->abName); installed && installed != info)
      installed->state = done.state;
    // Its callbacks may queue more entries; no lock is held here.
    done.item.queue->Complete(info, done.state != ABInfoState::Success);
  }
}

void BackGroundDownload::Update() {
  const engine::NetworkReachability now = GetSceneObject()->GetWorld().Facts().reachability;
  if (now != netState_) {
    netState_ = now;
    CheckLoadingCount();
    if (IsEnabled() && RunningCount() > 0 && loadingCount - RunningCount() > 0) LoadingQueue();
    if (onNetSateChange) onNetSateChange(*this);
  }
  DrainFinished();
  LoadingQueue();
  shared_->CalcReceiveBytes(0);
  for (auto& [priority, queue] : loadQueueDic_) queue->DispatchOnProgress();
}

void RegisterBackGroundDownload() {
  using B = BackGroundDownload;
  using Entry = std::shared_ptr<ABInfo>;
  using Index = std::shared_ptr<FileManifest>;
  using Loader::ProgressFromScript;
  using Loader::ScriptProgress;
  using ScriptComplete = std::function<void(bool)>;
  engine::ClassBuilder<B>("Vantor.Update.BackGroundDownload")
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return B::instance(); })
      .Static("Dispose", [] { B::Dispose(); })
      .StaticField("BreakPointLength", &B::BreakPointLength)
      .StaticProperty("BytesReceivedPerSecond", [] { return B::BytesReceivedPerSecond(); })
      .StaticProperty(
          "carrierDataNetwork", [] { return B::carrierDataNetwork(); },
          [](bool allowed) { B::SetCarrierDataNetwork(allowed); })
      .Field("hosts", &B::hosts)
      .Field("loadingCount", &B::loadingCount)
      .Property("alwaysDownLoad", &B::alwaysDownLoad, &B::SetAlwaysDownLoad)
      .Property("netState", [](const B& d) { return static_cast<int>(d.netState()); })
      .Property(
          "onNetSateChange", [](const B&) { return std::function<void(B*)>(); },
          [](B& d, std::function<void(B*)> fn) {
            d.onNetSateChange = fn ? B::NetStateCallback([fn](B& self) { fn(&self); }) : B::NetStateCallback();
          })
      .Method("AddTask",
              [](B& d, Entry info, int priority, ScriptProgress p, ScriptComplete c) {
                return d.AddTask(info, priority, ProgressFromScript(std::move(p)), std::move(c));
              })
      .Method("AddTask",
              [](B& d, std::vector<Entry> infos, int priority, ScriptProgress p, ScriptComplete c) {
                return d.AddTask(infos, priority, ProgressFromScript(std::move(p)), std::move(c));
              })
      .Method("AddFirstManifestTask",
              [](B& d, Index m1, Index m2, ScriptProgress p, ScriptComplete c) {
                return d.AddFirstManifestTask(m1, m2, ProgressFromScript(std::move(p)), std::move(c));
              })
      .Method("AddDiffManifestTask",
              [](B& d, Index m1, Index m2, ScriptProgress p, ScriptComplete c) {
                return d.AddDiffManifestTask(m1, m2, ProgressFromScript(std::move(p)), std::move(c));
              })
      .Method("AddBackgroundManifestTask",
              [](B& d, Index m1, ScriptProgress p, ScriptComplete c) {
                return d.AddBackgroundManifestTask(m1, ProgressFromScript(std::move(p)), std::move(c));
              })
      .Method("AddManualManifestTask",
              [](B& d, Index m1, std::string folder, ScriptProgress p, ScriptComplete c) {
                return d.AddManualManifestTask(m1, folder, ProgressFromScript(std::move(p)), std::move(c));
              })
      .Method("Begin", &B::Begin)
      .Method("Suspend", &B::Suspend);
}

}  // namespace Vantor::Update
