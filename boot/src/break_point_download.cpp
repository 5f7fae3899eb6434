// The expansion-file screen. The download side (attempts, their handlers, the byte counters and the
// speed window) lives in ObbDownloadState, which the download threads share; the component reads
// it once per frame and owns everything else (display, funnel, session, reports).
#include "boot/break_point_download.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>

#include "boot/web_download.h"
#include "download_file.h"
#include "download_threads.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "format_tips.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"
#include "loader/http_core.h"
#include "loader/www_form.h"
#include "receive_rate_window.h"

namespace Vantor::Update {

namespace detail {

// The handlers given to a client hold a shared_ptr to this state, so a late callback still finds
// it alive after the component has gone. The mutex guards the data of the current attempt; the
// atomics let the main thread poll each frame without taking it.
struct ObbDownloadState : std::enable_shared_from_this<ObbDownloadState> {
  mutable std::mutex mutex;
  // Under mutex.
  std::optional<std::string> errorMsg;
  // Non-null while an attempt owns a client. Whoever sets it to null under the mutex takes over
  // the duty to release that client, which keeps the completion handler and OnDestroy from both
  // releasing it.
  WebDownload* webDownload = nullptr;
  std::string downUrl;
  std::string savePath;
  std::chrono::steady_clock::time_point begin;
  // Set once by OnDestroy; it stops a failed attempt from starting another.
  bool destroyed = false;
  // Polled by the main thread.
  std::atomic<bool> isDown{false};
  std::atomic<int> loadedTimes{0};
  std::atomic<float> percent{0.0f};
  std::atomic<std::int64_t> bytesTotal{0};     // whole MiB
  std::atomic<std::int64_t> bytesReceive{0};   // whole MiB
  std::atomic<int> bytesReceivedPerSecond{0};  // KiB per second

  // Starts one attempt with a fresh pooled client. Caller holds mutex.
  void RealLoad() {
    // No value means that the attempt has no result yet. A finished one leaves an empty string for
    // success or the error text for failure.
    errorMsg.reset();
    isDown = false;
    begin = std::chrono::steady_clock::now();
    WebDownload* client = WebDownload::Get();
    auto self = shared_from_this();
    client->SetDownloadFileCompleted([self](BreakpointWebClient& sender, const DownloadFileCompletion& e) {
      self->OnDownloadFileCompleted(static_cast<WebDownload&>(sender), e);
    });
    client->SetDownloadProgressChanged([self](BreakpointWebClient&, const DownloadingProgressChangedEventArgs& e) {
      self->OnDownloadProgressChanged(e);
    });
    // Stored before the start, so the completion handler can recognise its own client. That
    // handler needs the mutex first, which the caller holds until this method returns.
    webDownload = client;
    try {
      client->DownloadFileMultiAsync(downUrl, savePath, 2);
    } catch (const std::exception& e) {
      // A start that throws brings no completion callback, so the client is released here and the
      // load ends at once with isDown set, without another attempt.
      webDownload = nullptr;
      WebDownload::Release(client);
      errorMsg = e.what();
      isDown = true;
    }
  }

  // Download thread.
  void OnDownloadFileCompleted(WebDownload& client, const DownloadFileCompletion& e) {
    std::string error = e.error ? e.error->message : std::string();
    std::string path;
    {
      std::lock_guard lock(mutex);
      path = savePath;
    }
    if (error.empty()) {
      // The expansion file counts only when it has content, and then only at its announced length.
      const std::int64_t length = FileLength(path);
      // A negative totalBytes means that no length was announced, and then a file with any content
      // passes.
      if (length <= 0 || (e.totalBytes >= 0 && length != e.totalBytes)) {
        error = "expansion file length check failed: " + std::to_string(std::max<std::int64_t>(length, 0)) +
                " bytes, announced " + std::to_string(e.totalBytes);
        RemoveIfExists(path);
      }
    }
    // Counts finished attempts, the successful one included. The local copy is used for the retry
    // test and the log line.
    const int times = ++loadedTimes;
    double seconds = 0;
    std::string url;
    {
      std::lock_guard lock(mutex);
      // Time and address are copied before RealLoad can run, because it restarts the clock for the
      // next attempt.
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      url = downUrl;
      errorMsg = error;
      // When OnDestroy has already taken the pointer, this comparison fails and the release is
      // left to it.
      if (webDownload == &client) {
        webDownload = nullptr;
        WebDownload::Release(&client);
      }
      // The count already includes the attempt just ended, so a run of failures stops at
      // kMaxAttempts. RealLoad clears errorMsg again, so the screen sees an error only from the
      // last attempt.
      if (!error.empty() && times < BreakPointDownload::kMaxAttempts && !destroyed) {
        RealLoad();
      } else {
        isDown = true;
      }
    }
    char cost[32];
    std::snprintf(cost, sizeof cost, "%.3f", seconds);
    engine::Log::Info(std::string("OnDownloadFileCompleted cost=") + cost + "s,loadedTimes=" + std::to_string(times) +
                      ",url=" + url + ",erro=" + error);
  }

  // Download thread.
  void OnDownloadProgressChanged(const DownloadingProgressChangedEventArgs& e) {
    percent = static_cast<float>(e.ProgressPercentage());
    CalcReceiveBytes(e.BytesRead);
    // Integer division drops the fraction: 5767168 bytes, or 5.5 MiB, are stored as 5. An unknown
    // total is stored as 0.
    bytesTotal = e.TotalBytesToReceive > 0 ? e.TotalBytesToReceive / 1048576 : 0;
    bytesReceive = e.BytesReceived / 1048576;
  }

  // From download threads and once per frame.
  void CalcReceiveBytes(std::int64_t bytes) {
    std::lock_guard lock(speedMutex_);
    // The window yields a rate only now and then; between those moments the last value stays on
    // display.
    if (const std::optional<double> rate = speedWindow_.Add(bytes, 1024.0))
      bytesReceivedPerSecond = static_cast<int>(*rate);
  }

 private:
  std::mutex speedMutex_;
  ReceiveRateWindow speedWindow_;  // under speedMutex_
};

}  // namespace detail

namespace {

std::int64_t UnixNow() { return Vantor::Utils::CUtils::ConvertDateTimeInt(Vantor::Utils::CUtils::LocalNow()); }

// The default way of sending a report: a urlencoded form post whose answer does not matter. It waits
// on a counted download thread, so that WaitForAllThreads also waits for the reports on their way.
void PostReport(const std::string& url, const FormFields& fields) {
  Loader::WWWForm form;
  for (const auto& [name, value] : fields) form.AddField(name, value);
  Loader::HttpCall call;
  call.method = "POST";
  call.url = url;
  call.body = form.UrlEncoded();
  call.contentType = "application/x-www-form-urlencoded";
  call.maxRedirects = 5;
  call.keepConnection = false;
  call.timeouts.connect = call.timeouts.response = call.timeouts.read = std::chrono::seconds(10);
  // The call is moved into the thread's function, which owns it until the request ends, so the
  // caller returns without waiting for the answer.
  detail::StartDownloadThread([call = std::move(call)]() mutable { Loader::HttpCore::Start(std::move(call))->Wait(); });
}

}  // namespace

std::string BreakPointDownload::obbPrgUploadUrl;
ObbDownloadServices BreakPointDownload::services;

// The state has to be created by make_shared, since RealLoad calls shared_from_this on it.
BreakPointDownload::BreakPointDownload() : state_(std::make_shared<detail::ObbDownloadState>()) {}

BreakPointDownload::~BreakPointDownload() = default;

double BreakPointDownload::Now() const { return GetSceneObject()->GetWorld().GetTime().Time(); }

// Returns a copy, because a download thread may replace the text as soon as the lock is released.
std::optional<std::string> BreakPointDownload::errorMsg() const {
  std::lock_guard lock(state_->mutex);
  return state_->errorMsg;
}
float BreakPointDownload::percent() const { return state_->percent.load(); }
bool BreakPointDownload::isDown() const { return state_->isDown.load(); }
int BreakPointDownload::loadedTimes() const { return state_->loadedTimes.load(); }

void BreakPointDownload::Start() {
  display_.sliderShown = true;
  InitSession();
}

void BreakPointDownload::OnDestroy() {
  WebDownload* client = nullptr;
  {
    std::lock_guard lock(state_->mutex);
    // The flag is set and the client taken under one lock, so a completion that comes later
    // neither retries nor releases the client a second time.
    state_->destroyed = true;
    client = state_->webDownload;
    state_->webDownload = nullptr;
  }
  // Outside the lock: the client's handler may be waiting for it, and cancelling waits for that handler.
  if (client) {
    client->CancelAsync();
    WebDownload::Release(client);
  }
}

void BreakPointDownload::OnCloseButtonClick() {
  if (services.quitApp) {
    services.quitApp();
  } else {
    GetSceneObject()->GetWorld().RequestQuit(0);
  }
}

void BreakPointDownload::ShowCloseBtn() {
  display_.closeButtonShown = true;
  display_.content = errorTips;
  display_.sliderShown = false;
}

void BreakPointDownload::BeginLoad(const std::string& downUrl, const std::string& savePath) {
  // The session has to exist first: UploadObbState sends nothing while the session id is empty.
  InitSession();
  UploadObbState("0");
  state_->loadedTimes = 0;
  // RealLoad requires this lock, and holding it keeps the completion handler from reading the
  // address and path before both are set.
  std::lock_guard lock(state_->mutex);
  state_->downUrl = downUrl;
  state_->savePath = savePath;
  state_->RealLoad();
}

int BreakPointDownload::GetUrlLength(const std::string& downUrl) { return UrlLength(downUrl); }

int BreakPointDownload::UrlLength(const std::string& downUrl) {
  WebDownload* client = WebDownload::Get();
  std::string error;
  std::int64_t length = client->GetContentLength(downUrl, error);
  // The result is an int, so a file of 2147483648 bytes or more is reported as 0, the same value
  // as for a failed request.
  if (length > INT_MAX) {
    error = "the length " + std::to_string(length) + " does not fit";
    length = 0;
  }
  engine::Log::Info("GetUrlLength=" + std::to_string(length) + ",url=" + downUrl + ",exception=" + error);
  WebDownload::Release(client);
  return error.empty() ? static_cast<int>(length) : 0;
}

// Maps progress to the funnel step to report, or -1 for none. At 35 percent the decile is 3 and
// the step is 2, returned only if current is below 2. The decile 10 at 100 percent gives no step,
// so 8 is the highest. A jump from 12 to 47 percent returns 3 directly, and the steps between are
// not reported.
int BreakPointDownload::NextFunnelIndex(int current, float percent) {
  const int decile = static_cast<int>(percent) / 10;
  if (current < decile - 1 && decile <= 9) return decile - 1;
  return -1;
}

void BreakPointDownload::Update() {
  // Adding zero bytes lets the window move on while nothing arrives, so the displayed speed does
  // not depend on new data alone.
  state_->CalcReceiveBytes(0);
  // isDown is read before the error because the download thread sets them in the opposite order.
  // Once it reads true, the message is already there; reading the message first could make a
  // failure look like a success.
  const bool down = state_->isDown.load();
  const std::optional<std::string> error = errorMsg();
  if (down && error && !error->empty()) {
    display_.tips = *error;
    // A failed load keeps its session, so the stored id is used again by the next run.
    return;
  }
  const float progress = state_->percent.load();
  display_.slider = progress / 100.0f;
  display_.tips = FormatTips(percentTips, {FormatF2(static_cast<double>(state_->bytesReceive.load())),
                                           FormatF2(static_cast<double>(state_->bytesTotal.load())),
                                           std::to_string(state_->bytesReceivedPerSecond.load())});
  if (down) {
    // Runs on each frame after success, but RemoveSession returns at once when the session id has
    // been cleared.
    RemoveSession();
    return;
  }
  if (const int index = NextFunnelIndex(currentObbPercent_, progress); index >= 0) {
    currentObbPercent_ = index;
    if (services.funnelProgress) services.funnelProgress(index);
  }
  if (Now() - lastUpTime_ >= kReportInterval) {
    lastUpTime_ = Now();
    UploadObbState(FormatF2(progress));
  }
}

bool BreakPointDownload::KeepWaiting() {
  if (!state_->isDown.load()) return true;
  const std::optional<std::string> error = errorMsg();
  // An empty message is success. Update ends the session too; whichever comes first sends the
  // final report.
  if (error && error->empty()) RemoveSession();
  return false;
}

void BreakPointDownload::InitSession() {
  if (!udid_.empty() && !sessionid_.empty()) return;
  engine::StoredSettings& prefs = GetSceneObject()->GetWorld().Prefs();
  const std::string stored = prefs.GetString(kSessionKey, "");
  udid_ = services.deviceId ? services.deviceId() : std::string();
  // The first periodic report therefore comes a full kReportInterval after the session began, not
  // on the first frame.
  lastUpTime_ = Now();
  // An id left in the settings belongs to a load that never reached success; keeping it joins the
  // reports of both runs.
  if (!stored.empty()) {
    sessionid_ = stored;
    return;
  }
  // The time is part of the hashed text, so the same device gets a new id for a later session.
  sessionid_ = Vantor::Cryptograph::CryptographHelper::Md5String(udid_ + std::to_string(UnixNow()));
  prefs.SetString(kSessionKey, sessionid_);
  prefs.Save();
}

void BreakPointDownload::RemoveSession() {
  if (sessionid_.empty()) return;
  // Sent before the id is cleared, since the report carries it and would be skipped without it.
  UploadObbState("100");
  engine::StoredSettings& prefs = GetSceneObject()->GetWorld().Prefs();
  prefs.SetString(kSessionKey, "");
  sessionid_.clear();
  prefs.Save();
}

void BreakPointDownload::UploadObbState(const std::string& progress) {
  // An empty upload address turns reporting off. Skipped reports do not advance pointCount_, so
  // the numbers of those sent have no gaps.
  if (sessionid_.empty() || obbPrgUploadUrl.empty()) return;
  ObbProgressReport report;
  report.udid = udid_;
  report.progress = progress;
  report.sessionid = sessionid_;
  report.point = pointCount_++;
  report.timestamp = UnixNow();
  report.appid = appid;
  const FormFields form = report.Form(appkey);
  if (services.postForm) {
    services.postForm(obbPrgUploadUrl, form);
  } else {
    PostReport(obbPrgUploadUrl, form);
  }
}

void RegisterBreakPointDownload() {
  using S = BreakPointDownload;
  engine::ClassBuilder<S>("Vantor.Update.BreakPointDownload")
      .Base<engine::Component>()
      .Field("percentTips", &S::percentTips)
      .Field("errorTips", &S::errorTips)
      .Property("errorMsg",
                [](const S& s) {
                  const std::optional<std::string> error = s.errorMsg();
                  // Scripts can tell no result yet, an empty variant, from success, an empty
                  // string.
                  return error ? engine::Variant(*error) : engine::Variant();
                })
      .Property("percent", &S::percent)
      .Property("isDown", &S::isDown)
      .Method("BeginLoad", &S::BeginLoad)
      .Method("GetUrlLength", &S::GetUrlLength)
      .Method("ShowCloseBtn", &S::ShowCloseBtn);
}

}  // namespace Vantor::Update
