#pragma once
// BreakPointDownload: the expansion-file download screen of the first scene. When the base data is
// missing, start-up activates it and calls BeginLoad; it downloads the file with a pooled WebDownload
// in two blocks (up to six attempts), shows progress, megabytes and speed, sends a funnel event at
// each tenth of progress and reports the progress every 5 seconds of game time to the statistics
// service under a session id that survives restarts (stored setting "obb_sessionid").
//
// It is also a wait object: start-up waits on it until the download has ended (KeepWaiting false).
//
// Rules this screen keeps:
// - A downloaded file counts only when it is not empty and has the announced length (when one was
//   announced); otherwise it is deleted and the attempt fails.
// - A failed download never reports "100": only a successful one closes the session (with a last
//   report of "100"); after a failure the session stays, so a restart reports under the same id.
// - Text and counters written by the download threads are guarded (lock or atomics); the main thread
//   reads them once per frame.
//
// The screen's look is a view over Display(): the UI toolkit's widgets (progress bar, tips and
// content texts, close button) show it; the logic here needs no UI.
//
// Threads: main thread, except the download handlers (download threads), which only touch the shared
// download state. Destroying the component cancels the running client.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "boot/obb_progress_report.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Vantor::Update {

namespace detail {
struct ObbDownloadState;
}

// What the screen shows.
struct ObbScreenDisplay {
  float slider = 0.0f;  // 0 to 1
  bool sliderShown = false;
  std::string tips;     // progress or error text
  std::string content;  // the close state's text
  bool closeButtonShown = false;
};

// What the screen asks of the platform. Start-up installs them; an empty member uses its default.
struct ObbDownloadServices {
  std::function<std::string()> deviceId;          // the native "GetDeviceId"; default: ""
  std::function<void(int index)> funnelProgress;  // the funnel event OBBDownProgress; default: none
  // Sends a report (fire and forget); default: an HTTP form post on a download thread.
  std::function<void(const std::string& url, const FormFields& fields)> postForm;
  std::function<void()> quitApp;  // default: the World's quit request (code 0)
};

class BreakPointDownload final : public engine::Component, public engine::WaitObject {
 public:
  static constexpr const char* kSessionKey = "obb_sessionid";
  static constexpr const char* kReportPath = "/api/downstat/upinfo";
  static constexpr int kMaxAttempts = 6;
  static constexpr double kReportInterval = 5.0;

  // The report URL (the statistics host followed by kReportPath); empty: no reports are sent.
  static std::string obbPrgUploadUrl;
  static ObbDownloadServices services;

  BreakPointDownload();
  ~BreakPointDownload() override;

  // Scene settings.
  std::string percentTips = " {0}m/{1}m  {2}kb/s";
  std::string errorTips;
  std::string appid = "7b41c09e5fa2d3861e0c7f59a4b28d63";
  std::string appkey;  // the reports' signing key (deployment data; none built in)

  // Opens the session, reports "0" and starts the first attempt.
  void BeginLoad(const std::string& downUrl, const std::string& savePath);
  // The content length of downUrl (0 when the request fails or the length does not fit 32 bits).
  // Blocks on the request: not for the main thread.
  int GetUrlLength(const std::string& downUrl);
  // The same request without a screen, so that a worker thread may ask it (any thread).
  static int UrlLength(const std::string& downUrl);

  // The last attempt's error text: empty after a successful download, none while one runs.
  std::optional<std::string> errorMsg() const;
  float percent() const;
  bool isDown() const;
  int loadedTimes() const;
  const std::string& sessionid() const { return sessionid_; }
  int pointCount() const { return pointCount_; }
  const ObbScreenDisplay& Display() const { return display_; }

  void ShowCloseBtn();
  // The close button's click: quits the app.
  void OnCloseButtonClick();

  // The enumerator step of the start-up sequence: true while the download runs; at its end, closes a
  // successful session and answers false.
  bool KeepWaiting() override;

  // The funnel index to send for percent when the last one sent was current, or -1 for none: the
  // tenth reached minus one, once per tenth, never for the tenth tenth.
  static int NextFunnelIndex(int current, float percent);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitSession();
  void RemoveSession();
  void UploadObbState(const std::string& progress);
  double Now() const;

  std::shared_ptr<detail::ObbDownloadState> state_;
  ObbScreenDisplay display_;
  int currentObbPercent_ = -1;
  std::string udid_;
  std::string sessionid_;
  int pointCount_ = 0;
  double lastUpTime_ = 0;
};

}  // namespace Vantor::Update
