#pragma once
// BackGroundDownload: keeps the bundle files named in a bundle index up to date in the persistent
// folder. Callers queue index entries in queues of a priority; the downloader takes them highest
// priority first, runs as many downloads at once as the network kind allows, fetches each file with
// a pooled WebDownload from its list of content hosts with a try counter, and reports progress and
// completion per queue.
//
// A downloaded file counts only when its length and its CRC-32 match the entry (the length alone when
// the entry's CRC-32 is 0, unknown); otherwise it is deleted and fetched again. One file gets at most
// 1 + 3 x (number of hosts) attempts: the first from host 0 without a try text, then try t (1, 2, ...)
// from host t mod (number of hosts) with "?t" appended. A file whose persistent copy exists and
// already has the entry's (known) CRC-32 completes without a request.
// An entry already downloading for another queue completes that queue too when it ends. Without
// hosts an entry fails at once (logged).
//
// It is a process-wide component on its own scene object "BackGroundDownload", kept across scene
// loads, made disabled with no download slots by instance(); Begin enables it, Suspend disables it.
// While disabled, running downloads go on but no new one starts, and results wait.
//
// Threads: everything public is main thread. Downloads and the persistent-copy checks run on
// download threads; they hand their results over through a locked list that Update drains. Entry
// states are set and queues are filled, emptied and completed on the main thread only; the task list
// and the hand-over list are shared with the download threads and locked on both sides.
//
// Lifetime: destroying the component disposes every running client; nothing of theirs reaches the
// component afterwards.

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/back_ground_queue.h"
#include "engine/core/app_facts.h"
#include "engine/core/component.h"
#include "loader/loading_event_arg.h"

namespace Vantor::Update {

namespace detail {
struct BackgroundShared;
struct DownloadTask;
}  // namespace detail

class BackGroundDownload final : public engine::Component {
 public:
  using ProgressCallback = std::function<void(Loader::LoadingEventArg&)>;
  using CompleteCallback = std::function<void(bool hasError)>;
  using NetStateCallback = std::function<void(BackGroundDownload& downloader)>;

  static constexpr const char* _keyCarrierDataNetwork = "_keyCarrierDataNetwork";
  static constexpr int kDefaultBreakPointLength = 4194304;

  BackGroundDownload();
  ~BackGroundDownload() override;

  // The downloader, made on first use (null without a World).
  static BackGroundDownload* instance();
  // Destroys the downloader's object (at once) and forgets it.
  static void Dispose();

  // Files smaller than this (when it is not negative) are fetched as one stream, others as two
  // blocks. Read when a download starts.
  static int BreakPointLength;
  // The receive speed over the last window of at least one second.
  static int BytesReceivedPerSecond();
  // The stored setting "_keyCarrierDataNetwork" (0 or 1, default 0): downloads on mobile data.
  // Read once and cached; writing stores it.
  static bool carrierDataNetwork();
  static void SetCarrierDataNetwork(bool allowed);

  // Base URLs of the content hosts (set by the scripts).
  std::vector<std::string> hosts;
  // How many downloads may run at once (recomputed by Begin and network changes).
  int loadingCount = 0;
  bool alwaysDownLoad() const { return alwaysDownLoad_; }
  void SetAlwaysDownLoad(bool value) { alwaysDownLoad_ = value; }
  // Raised in Update after the network kind changed.
  NetStateCallback onNetSateChange;
  engine::NetworkReachability netState() const { return netState_; }
  // The real persistent folder followed by "/".
  const std::string& outputPath() const { return outputPath_; }

  // Queues one entry at that priority; the queue takes the callbacks (replacing its earlier ones).
  // Returns the entry's size; 0 for a null entry or one that queue already holds. Starts nothing.
  std::uint32_t AddTask(const std::shared_ptr<ABInfo>& info, int priority, ProgressCallback onProgress,
                        CompleteCallback onComplete);
  // The same for each entry in order; the sum of the sizes (0 for an empty list).
  std::uint32_t AddTask(const std::vector<std::shared_ptr<ABInfo>>& infos, int priority, ProgressCallback onProgress,
                        CompleteCallback onComplete);

  // List builders (0 without a first index), each sorted by priority, highest first:
  // mainifest2's entries that mainifest1 lacks or holds with another CRC (none when mainifest2's app
  // number is below mainifest1's), plus mainifest1's entries of the first-load band (256 to 262143)
  // not listed yet; at priority 256.
  std::uint32_t AddFirstManifestTask(const std::shared_ptr<FileManifest>& mainifest1,
                                     const std::shared_ptr<FileManifest>& mainifest2, ProgressCallback onProgress,
                                     CompleteCallback onComplete);
  // mainifest2's changed entries against mainifest1, compared as above; with split extension folders
  // only those of priority 262144 or less or already present; at priority 256.
  std::uint32_t AddDiffManifestTask(const std::shared_ptr<FileManifest>& mainifest1,
                                    const std::shared_ptr<FileManifest>& mainifest2, ProgressCallback onProgress,
                                    CompleteCallback onComplete);
  // mainifest1's entries of priority 0x40000 to 0xFFFFF not present in the persistent folder; at 0.
  std::uint32_t AddBackgroundManifestTask(const std::shared_ptr<FileManifest>& mainifest1, ProgressCallback onProgress,
                                          CompleteCallback onComplete);
  // The entries whose name contains folder and that are not present; at priority 0x100000.
  std::uint32_t AddManualManifestTask(const std::shared_ptr<FileManifest>& mainifest1, const std::string& folder,
                                      ProgressCallback onProgress, CompleteCallback onComplete);

  // Enables the downloader, recomputes the slots, restarts the speed window and starts downloads.
  void Begin();
  // Disables it and sets the slots to 0.
  void Suspend();

  // Downloads in flight (persistent-copy checks included).
  int RunningCount() const;
  // The queue of that priority, or null.
  BackGroundQueue* QueueOf(int priority) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CheckLoadingCount();
  BackGroundQueue* GetLoadQueue(int priority);
  void LoadingQueue();
  std::shared_ptr<detail::DownloadTask> RunningTask(BackGroundQueue* queue, const std::shared_ptr<ABInfo>& info);
  void DrainFinished();
  bool IsPresent(const ABInfo& info) const;
  std::uint32_t QueueSorted(std::vector<std::shared_ptr<ABInfo>> infos, int priority, ProgressCallback onProgress,
                            CompleteCallback onComplete);

  std::shared_ptr<detail::BackgroundShared> shared_;
  std::map<int, std::unique_ptr<BackGroundQueue>> loadQueueDic_;
  std::list<BackGroundQueue*> loadQueue_;  // highest priority first
  engine::NetworkReachability netState_ = engine::NetworkReachability::NotReachable;
  bool alwaysDownLoad_ = false;
  std::string outputPath_;
};

}  // namespace Vantor::Update
