#pragma once
// LoadingFirst: the start component of the first scene. Its start routine takes the client from a cold
// start to a running script host (a linear state machine; the resume points are marked "Step n" in
// loading_first.cpp):
//   0  timing mark, the screen never sleeps, platform services, the loader, the device description,
//      the bundle indexes; one frame
//   1  the intro-movie routine (CheckIsPlayingMovie) starts; waited for only when the movie is unseen and
//      the built-in index (or the expansion file) is there
//   2  index present: the language, then at most 6 s for its table (-> 6). Missing: the expansion-file
//      screen (download, then 4, 5: a restart message) or, when the file is there, a message; start-up
//      stops there
//   6  unpack when the app data is not unpacked and an unpacker sits on this object (free space
//      above 300 MB), else the script host (LoadFirstHelper::BeginLoadScene)
// Every popup shown goes through ShowStartupPopup and is kept in Popups().
//
// Native answers: "IsMoviePlaying" must answer a boolean and "GetDiskFreeSizeMB" an integer; anything
// else ends the routine with an error (logged) and start-up stops.
// The mobile-data length request runs on a worker thread; start-up waits for it across frames.
//
// Thread: main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/break_point_download.h"
#include "boot/startup_popup.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"
#include "foundation/scripting/refer_game_objects.h"

class LoadingFirst final : public engine::Component {
 public:
  static constexpr const char* kMovieFinishedKey = "is_cgmovie_finished";
  static constexpr int kMinFreeDiskMb = 300;  // this much or less stops start-up

  // ---- scene values ----
  engine::Ref<Vantor::Update::BreakPointDownload> alert;
  engine::Ref<Vantor::ReferGameObjects> logoRefer;
  std::string enterLua = "main";
  engine::Ref<engine::Text> proccess;
  std::string release_url;
  std::string CG_URL = "loc_cg_civilization.mp4";
  std::string need_download_tips =
      "为了给您最佳的游戏体验, 请下载 {0} M 的更新资源, 更新后请进入游戏领取更新奖励.";
  std::string need_restart_tips = "下载完成,请重启游戏!";
  std::string obb_error_tips = "无法下载资源,请检查网络后重试.";
  std::string net_connect_error = "无法更新游戏资源，请检查网络后重试。";
  // Read by no code.
  std::string dev_url;
  std::string appstore_url;
  std::string logo_movie;

  // The text of a start-up failure for the unpacker screen; unset until one happens.
  static inline std::optional<std::string> errorMsg;

  const std::string& downloadUrl() const { return release_url; }

  // The full path of the main expansion file (the plug-in's folder and file name).
  std::string GetObbPath() const;
  // The device description, given to the crash reporter as its extra field "init".
  void LogSys();
  std::string DeviceDescription() const;
  // The unpacker's completion: the unpack marker, the funnel event, then the script host.
  void OnDecomper();
  engine::Routine CheckIsPlayingMovie();

  // Every popup shown by this component, in order.
  const std::vector<StartupPopup>& Popups() const { return popups_; }
  // The resume point the start routine reached last (0 to 6), for tools and tests.
  int Step() const { return step_; }
  // The start routine has begun and is still running.
  bool Started() const { return started_; }
  bool SequenceRunning() const { return sequence_.IsRunning(); }
  // Set once start-up has stopped without a script host: the text shown to the player.
  const std::optional<std::string>& StoppedText() const { return stoppedText_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine StartSequence();
  engine::Routine MissingIndex();
  void CheckUnpack();
  void ShowPopup(StartupPopup popup);
  // A popup after which start-up goes no further.
  void Stop(StartupPopup popup);
  void BeginDownload(const std::string& webUrl, const std::string& savePath);

  engine::RoutineHandle sequence_;
  engine::RoutineHandle movieRoutine_;
  bool started_ = false;
  std::vector<StartupPopup> popups_;
  int step_ = 0;
  std::optional<std::string> stoppedText_;
};

// The number of MiB, rounded up, shown for a download of `bytes`.
int DownloadMegabytes(long long bytes);
