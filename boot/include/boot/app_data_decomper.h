#pragma once
// AppDataDecomper: the first-launch unpacker of the first scene. The app package carries its bulk
// content as one 7z archive; on the first launch (and after an app update, whenever the unpack marker
// is missing) start-up enables this component, which unpacks the archive into the unpack folder
// (persistent folder + "local") on a worker thread, checks the number of files against the package's
// count file and then calls onComplete; start-up writes the marker there.
//
// Contract for start-up
// - The component sits disabled on the start component's object; enabling it starts it (its Start).
//   It runs once per enable cycle and disables itself when done.
// - Before enabling: set onComplete. When start-up has a failure text (LoadingFirst's static errorMsg,
//   read through the source installed with SetErrorMsgSource), the component shows it in `lb` and
//   unpacks nothing: a present text stops it even when empty.
// - The package is a folder: the archive is read in place from the app-content folder (pkgName) and
//   never deleted; the count file "seven_zip_info.txt" lies beside it.
// - Order, so that no room for two trees is needed and a kill at any point is safe: empty the files of
//   the unpack folder (the marker with them), unpack in place, count, sync the unpacked files, then
//   onComplete (which writes the marker last). No folder without its marker is ever used as content.
// - Failures (archive missing or unreadable, decode or write error, short count, count file missing
//   or unreadable) reach the main thread. The first one starts one more unpack; a second one stops:
//   the label shows the error (the localised "first_disk_full" when the disk is full), the log has it,
//   stopError() holds it, and onComplete is never called.
//
// Polled state: the worker writes step, jarTotal and jarCurrent (64-bit atomics); the main thread
// reads them once per frame and reads the decoder's progress (slider 0.05 + 0.95 x current / total,
// 0 when the total is 0, at most 0.99): the slider reaches 1 only in the done step.
//
// Threads: main thread, except the worker, which touches only the atomics and the outcome it hands
// over. Destroying the component mid-unpack asks the decoder to stop and joins the worker.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Vantor::Update {

namespace detail {
struct DecomperJob;
}

class AppDataDecomper final : public engine::Component {
 public:
  // ORDER DecomperStep: the numbers scripts see in `step`.
  static constexpr int kStepIdle = 0;
  static constexpr int kStepCopying = 1;   // the archive is found (read in place: nothing to copy)
  static constexpr int kStepDecoding = 2;  // Decode7z runs
  static constexpr int kStepChecking = 3;  // counting and syncing the unpacked files
  static constexpr int kStepFinished = 4;  // picked up by the next frame
  // The first unpack and one more after a failure.
  static constexpr int kMaxUnpacksPerRun = 2;
  static constexpr const char* kCountFileName = "seven_zip_info.txt";
  static constexpr const char* kDiskFullKey = "first_disk_full";

  // Start-up's failure text (LoadingFirst.errorMsg): nullopt while there is none. Null source: none.
  using ErrorMsgSource = std::optional<std::string> (*)();
  static void SetErrorMsgSource(ErrorMsgSource source);

  AppDataDecomper();
  ~AppDataDecomper() override;

  // Scene settings.
  engine::Ref<engine::Text> lb;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::SceneObject> progress1;
  std::string pkgName = "pkg.7z";
  // Set by start-up (LoadingFirst's OnDecomper); called once, on the main thread, after the count
  // passed and the files are synced.
  std::function<void()> onComplete;

  // Noted at start: the package folder, the app-content folder and the unpack folder.
  std::string dataPath;
  std::string stremingPath;
  std::string persistentDataPath;
  float startTime = 0.0f;  // unscaled seconds since start-up when the unpack began
  std::string tips1;       // "first_archive_tips"
  std::string tips2;       // "first_decompressing_tips"
  std::string tips3;       // "first_decompressing_complete" ({0}: elapsed seconds)

  int step() const;
  std::int64_t jarTotal() const;
  std::int64_t jarCurrent() const;
  // The slider value shown this frame.
  float progress() const { return progress_; }
  // Unpacks started in this enable cycle (at most kMaxUnpacksPerRun).
  int unpackCount() const { return unpackCount_; }
  // The error that stopped the unpacker; nullopt while it has not stopped.
  const std::optional<std::string>& stopError() const { return stopError_; }
  bool isDiskFull() const { return diskFull_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartUnpack();
  void OnWorkerFinished();
  void Stop(const std::string& error, bool diskFull);
  void Done();
  void ShowLabel(const std::string& text);
  void JoinWorker();

  std::shared_ptr<detail::DecomperJob> job_;
  std::thread th;
  float progress_ = 0.0f;
  int unpackCount_ = 0;
  std::optional<std::string> stopError_;
  bool diskFull_ = false;
};

}  // namespace Vantor::Update
