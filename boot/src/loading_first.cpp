/*
 * Runs the first scene's start-up as a coroutine, from native set-up to the handover into Lua.
 * Start launches StartSequence, which loads the file manifest, starts the intro movie, waits for
 * the language and ends in CheckUnpack, where Lua begins at once or after unpacking. Without a
 * manifest MissingIndex takes over: it downloads the expansion file, or reports that the one
 * present gave no index, and ends on a popup instead of Lua. step_ records how far the sequence
 * has got, and errorMsg carries the disk-full text to the unpacker.
 */
#include "boot/loading_first.h"

#include <atomic>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "boot/app_data_decomper.h"
#include "boot/break_point_download.h"
#include "boot/load_first_helper.h"
#include "download_threads.h"
#include "format_tips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/device_display.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "foundation/diagnostics/tlogger.h"
#include "foundation/files/cutils.h"
#include "foundation/scripting/refer_game_objects.h"
#include "foundation/text/localization.h"
#include "foundation/text/wait_for_language_has_been_set.h"
#include "javaside/java_runtime.h"
#include "javaside/obb_downloader_plugin.h"
#include "loader/manifest_manager.h"
#include "loader/resources_loader.h"
#include "platform/analytics.h"
#include "platform/bugly_helper.h"
#include "platform/native_extension.h"
#include "view/ui/group_active.h"

using Vantor::Loader::ManifestManager;
using Vantor::Platform::Analytics;
using Vantor::Platform::NativeExtension;
using Vantor::Platform::NativeValue;
using Vantor::Utils::CUtils;

namespace {

// The start-up sequence cannot go on without these answers, so a wrong kind ends it.
NativeValue NativeAnswer(std::string_view name, NativeValue::Kind kind, const char* expected) {
  NativeValue value = NativeExtension::TryCall(name);
  if (value.GetKind() != kind)
    throw std::runtime_error("the native call \"" + std::string(name) + "\" answered " +
                             std::string(NativeValue::KindName(value.GetKind())) + ", not " + expected);
  return value;
}
// Throws through NativeAnswer on any other kind of answer, so a missing answer is not read as
// false.
bool NativeBool(std::string_view name) { return NativeAnswer(name, NativeValue::Kind::Bool, "a boolean").AsBool(); }
std::int64_t NativeInt(std::string_view name) {
  return NativeAnswer(name, NativeValue::Kind::Integer, "an integer").AsInteger();
}

// Unlike NativeBool and NativeInt this one does not throw: an answer that is not a string becomes
// empty text, which suits values used only for reporting.
std::string NativeText(std::string_view name) {
  const NativeValue value = NativeExtension::TryCall(name);
  return value.GetKind() == NativeValue::Kind::String ? value.AsString() : std::string();
}

// A text answer of the expansion-file plug-in; empty without a Java side.
std::string ObbPluginText(const char* method) {
  javaside::JavaRuntime* runtime = javaside::JavaRuntime::CurrentOrNull();
  if (runtime == nullptr) return {};
  return runtime->CallStatic(javaside::ObbDownloaderPlugin::kName, method, {}).AsString().value_or("");
}

std::string LocalDateTime() {
  const std::tm now = CUtils::LocalNow();
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &now);
  return text;
}

// The "group" entry may be the component itself or an object carrying it, so both casts are tried.
// Null when there is no refer or neither cast fits.
GroupActive* FindGroup(Vantor::ReferGameObjects* refer) {
  if (refer == nullptr) return nullptr;
  engine::Object* found = refer->Get("group");
  if (auto* group = dynamic_cast<GroupActive*>(found)) return group;
  if (auto* object = dynamic_cast<engine::SceneObject*>(found)) return object->GetComponent<GroupActive>();
  return nullptr;
}

// The length answer of the worker thread.
struct LengthAnswer {
  // The worker stores length first and done last. A reader that sees done as true therefore also
  // sees the final length.
  std::atomic<bool> done{false};
  std::atomic<int> length{0};
};

}  // namespace

// Divides by 2^20 and rounds up, so a started megabyte counts in full: 1048576 bytes give 1,
// 1048577 give 2, and 0 gives 0.
int DownloadMegabytes(long long bytes) {
  return static_cast<int>(std::ceil(static_cast<double>(bytes) * std::ldexp(1.0, -20)));
}

void LoadingFirst::Awake() { TLogger::Init(); }

void LoadingFirst::Start() {
  started_ = true;
  sequence_ = StartRoutine(StartSequence());
}

// The two answers are joined with no separator added. Without a Java side both are empty, and so
// is the path.
std::string LoadingFirst::GetObbPath() const {
  return ObbPluginText("getExpansionFilePath") + ObbPluginText("getMainOBBName");
}

std::string LoadingFirst::DeviceDescription() const {
  const engine::AppFacts& facts = GetSceneObject()->GetWorld().Facts();
  const std::string obbPath = GetObbPath();
  std::error_code error;
  // The error_code overload keeps a file system failure from throwing; the file then counts as
  // absent and the description shows an empty obbPath.
  const bool obbThere = !obbPath.empty() && std::filesystem::exists(obbPath, error);
  return "platform:" + facts.platformName + "\r\n udid:" + NativeText("GetDeviceId") +
         "\r\n deviceName=" + facts.deviceName + ";\r\n date:" + LocalDateTime() +
         "\r\n systemMemorySize=" + std::to_string(facts.systemMemorySizeMb) +
         ";\r\n bundleIdentifier:" + facts.appIdentifier +
         "\r\n internetReachability=" + std::string(engine::NetworkReachabilityName(facts.reachability)) +
         ";\r\n deviceModel:" + facts.deviceModel + "\r\n version=" + facts.appVersion +
         " engine:" + facts.engineVersion + ";" + "\r\n obbPath=" + (obbThere ? obbPath : std::string()) + ";";
}

void LoadingFirst::LogSys() { Vantor::Platform::BuglyHelper::SetExtra("init", DeviceDescription()); }

// Called by the unpacker's onComplete, set in CheckUnpack. The unpacking is marked complete before
// the Lua scene begins.
void LoadingFirst::OnDecomper() {
  ManifestManager::CompleteUncompressStreamingAssets();
  Analytics::ExtractCompleted();
  LoadFirstHelper::BeginLoadScene(enterLua);
}

void LoadingFirst::ShowPopup(StartupPopup popup) {
  // Shown before the move below, which empties the local popup.
  ShowStartupPopup(logoRefer.Get(), popup);
  popups_.push_back(std::move(popup));
}

void LoadingFirst::Stop(StartupPopup popup) {
  // The text is copied first because the popup is moved away on the next line.
  stoppedText_ = popup.text;
  ShowPopup(std::move(popup));
}

// Reached directly, or from the popup button when the player is on carrier data. The click is
// reported even when there is no download screen.
void LoadingFirst::BeginDownload(const std::string& webUrl, const std::string& savePath) {
  if (Vantor::Update::BreakPointDownload* screen = alert.Get()) screen->BeginLoad(webUrl, savePath);
  Analytics::Click2DownOBB();
}

engine::Routine LoadingFirst::StartSequence() {
  engine::World& world = GetSceneObject()->GetWorld();
  // Step 0
  step_ = 0;
  CUtils::DebugCastTime("LoadingFirst.Start");
  world.System<engine::DeviceDisplay>().SetSleepTimeout(engine::DeviceDisplay::kNeverSleep);
  NativeExtension::instance();
  NativeExtension::InitSDKS();
  Vantor::Loader::ResourcesLoader::Initialize();
  CUtils::DebugCastTime("LoadingFirst.Initialize");
  LogSys();
  Analytics::ManifestReadStarted();
  LoadFirstHelper::LoadFileManifest();
  // Gives the engine one frame after the blocking set-up before the movie check begins.
  co_await engine::NextFrame{};

  // Step 1
  step_ = 1;
  const bool unseen = world.Prefs().GetInt(kMovieFinishedKey, 0) == 0;
  // The sequence waits for the movie only when it is unseen and there is an index or an expansion
  // file to go on with. With neither, the movie plays while MissingIndex downloads, and step 5
  // waits for it there. The native call is skipped when the manifest is loaded.
  const bool isWait = unseen && (ManifestManager::fileManifest != nullptr || NativeBool("IsExistObb"));
  // Started even when the movie has been seen, because this routine also lifts the audio pause and
  // enables the logo camera.
  movieRoutine_ = StartRoutine(CheckIsPlayingMovie());
  if (isWait) co_await movieRoutine_;

  // Step 2
  step_ = 2;
  // Everything below needs the manifest, so the sequence ends here without one.
  if (ManifestManager::fileManifest == nullptr) {
    co_await StartRoutine(MissingIndex());
    co_return;
  }
  CUtils::DebugCastTime("LoadingFirst sdk language init");
  // The system language is only the fallback; a language saved under KEY_LAN wins.
  const std::string systemLanguage(engine::SystemLanguageName(world.Facts().systemLanguage));
  Vantor::Localization::SetLanguageName(
      world.Prefs().GetString(Vantor::Localization::KEY_LAN, systemLanguage));
  {
    Vantor::WaitForLanguageHasBeenSet languageWait;
    co_await languageWait;
  }

  // Step 6
  step_ = 6;
  CUtils::DebugCastTime(" language loaded");
  Analytics::CheckExtractStarted();
  CheckUnpack();
}

// Last step of the normal path. Lua starts directly when there is no unpacker component or nothing
// to unpack; otherwise the unpacker is enabled and OnDecomper starts Lua later.
void LoadingFirst::CheckUnpack() {
  auto* unpacker = GetSceneObject()->GetComponent<Vantor::Update::AppDataDecomper>();
  if (unpacker == nullptr || !ManifestManager::CheckNeedUncompressStreamingAssets()) {
    LoadFirstHelper::BeginLoadScene(enterLua);
    return;
  }
  const std::int64_t freeMb = NativeInt("GetDiskFreeSizeMB");
  TLogger::LogSys("disk size is " + std::to_string(freeMb));
  // The limit itself counts as too little: with exactly kMinFreeDiskMb free, nothing is unpacked.
  // onComplete is left unset on this path.
  if (freeMb <= kMinFreeDiskMb) {
    // The unpacker shows this text when it starts and unpacks nothing.
    errorMsg = Vantor::Localization::Get(Vantor::Update::AppDataDecomper::kDiskFullKey);
    Analytics::NotEnoughDisk();
    unpacker->SetEnabled(true);
    return;
  }
  Analytics::ExtractStarted();
  // The callback holds a Ref and looks it up when called, so a completion that comes after this
  // component is gone does nothing.
  engine::Ref<LoadingFirst> self(this);
  unpacker->onComplete = [self] {
    if (LoadingFirst* first = self.Get()) first->OnDecomper();
  };
  // Enabled last, so that onComplete is in place before the unpacker can start work.
  unpacker->SetEnabled(true);
}

// Handles a start without a manifest. Each path ends in Stop with a popup; after a download the
// new file is picked up by restarting the application, not by resuming StartSequence.
engine::Routine LoadingFirst::MissingIndex() {
  engine::World& world = GetSceneObject()->GetWorld();
  const bool obbExists = NativeBool("IsExistObb");
  const auto onClick1 = [] {};
  const auto onClick2 = [] { NativeExtension::TryCall("RestartApplication"); };
  // The expansion file is there but gave no manifest, so downloading is not tried. The label is
  // shown for two seconds, then an error whose button does nothing.
  if (obbExists) {
    Analytics::OBBExist();
    if (engine::Text* label = proccess.Get()) label->GetSceneObject()->SetActive(true);
    co_await engine::WaitForSeconds{2.0f};
    step_ = 3;
    Stop({obb_error_tips, "", "sure", onClick1});
    co_return;
  }

  Analytics::OBBNotExist();
  const std::string webUrl = CUtils::PathCombine(release_url, ObbPluginText("getMainOBBName"));
  const std::string savePath = GetObbPath();
  Vantor::Update::BreakPointDownload* screen = alert.Get();
  engine::Log::Info("webUrl=" + webUrl + " savePath=" + savePath +
                    " alert=" + (screen != nullptr ? screen->GetSceneObject()->GetName() : std::string("null")));
  if (GroupActive* group = FindGroup(logoRefer.Get())) group->SetGroup(1);
  if (screen != nullptr) screen->GetSceneObject()->SetActive(true);

  // On carrier data the size is fetched first and the player has to confirm; on any other
  // connection the download begins at once.
  if (world.Facts().reachability == engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
    // Shared between this routine and the worker, so the answer stays alive for the thread even if
    // the routine is destroyed while waiting.
    auto answer = std::make_shared<LengthAnswer>();
    Vantor::Update::detail::StartDownloadThread([answer, webUrl] {
      answer->length = Vantor::Update::BreakPointDownload::UrlLength(webUrl);
      answer->done = true;
    });
    {
      // Polls the flag instead of joining the thread, so frames keep running during the length
      // request.
      engine::WaitUntil answered([answer] { return answer->done.load(); });
      co_await answered;
    }
    const int length = answer->length.load();
    if (length < 1) {
      Stop({net_connect_error, "", "确定", onClick2});
    } else {
      engine::Ref<LoadingFirst> self(this);
      // The size is shown in rounded-up megabytes: 150000000 bytes are about 143.05, shown as 144.
      // The download starts only from the button, which hides the popup first.
      ShowPopup({Vantor::Update::FormatTips(need_download_tips, {std::to_string(DownloadMegabytes(length))}), "", "确定",
                 [self, webUrl, savePath] {
                   if (LoadingFirst* first = self.Get()) {
                     HideStartupPopup(first->logoRefer.Get());
                     first->BeginDownload(webUrl, savePath);
                   }
                 }});
    }
  } else {
    BeginDownload(webUrl, savePath);
  }
  {
    engine::Ref<Vantor::Update::BreakPointDownload> waited = alert;
    // A screen that has been destroyed also ends the wait; otherwise the routine would never get
    // past this point.
    engine::WaitUntil downloaded([waited] {
      Vantor::Update::BreakPointDownload* download = waited.Get();
      return download == nullptr || !download->KeepWaiting();
    });
    co_await downloaded;
  }

  // Step 4
  step_ = 4;
  Analytics::OBBDownCompleted();
  // Step 5
  step_ = 5;
  while (NativeBool("IsMoviePlaying")) co_await engine::WaitForEndOfFrame{};
  const Vantor::Update::BreakPointDownload* done = alert.Get();
  const std::optional<std::string> error = done != nullptr ? done->errorMsg() : std::nullopt;
  // An error text that is present but empty means success and asks for a restart. A filled text,
  // no text at all or a missing screen shows the connection error. The button restarts the
  // application in both cases.
  Stop({error && error->empty() ? need_restart_tips : net_connect_error, "", "确定", onClick2});
}

// First waits out a movie that is already playing, holding the audio paused, then plays the intro
// if it has not been seen. The logo camera is enabled last, so it stays off during playback.
engine::Routine LoadingFirst::CheckIsPlayingMovie() {
  engine::World& world = GetSceneObject()->GetWorld();
  while (NativeBool("IsMoviePlaying")) {
    engine::AudioListener::SetPause(true);
    co_await engine::WaitForEndOfFrame{};
  }
  engine::AudioListener::SetPause(false);
  if (world.Prefs().GetInt(kMovieFinishedKey, 0) == 0) {
    Analytics::StartCG();
    NativeExtension::TryCall("PlayMovie", {NativeValue(CG_URL), NativeValue(true), NativeValue(true)});
    while (NativeBool("IsMoviePlaying")) co_await engine::WaitForEndOfFrame{};
    Analytics::EndCG();
    // Written only after playback ends and saved at once, so a player who quits during the movie
    // gets it again at the next start.
    world.Prefs().SetInt(kMovieFinishedKey, 1);
    world.Prefs().Save();
  }
  if (Vantor::ReferGameObjects* refer = logoRefer.Get())
    if (auto* logo = dynamic_cast<engine::Camera*>(refer->Get("Logo"))) logo->SetEnabled(true);
}

namespace Vantor::Boot {

void RegisterLoadingFirst() {
  using S = LoadingFirst;
  // The strings are the names that content and scripts use, so renaming a member must leave them
  // unchanged. An unset errorMsg is handed out as an empty Variant, not as empty text.
  engine::ClassBuilder<S>("LoadingFirst")
      .Base<engine::Component>()
      .Field("alert", &S::alert)
      .Field("logoRefer", &S::logoRefer)
      .Field("enterLua", &S::enterLua)
      .Field("proccess", &S::proccess)
      .Field("release_url", &S::release_url)
      .Field("CG_URL", &S::CG_URL)
      .Field("need_download_tips", &S::need_download_tips)
      .Field("need_restart_tips", &S::need_restart_tips)
      .Field("obb_error_tips", &S::obb_error_tips)
      .Field("net_connect_error", &S::net_connect_error)
      .Field("dev_url", &S::dev_url)
      .Field("appstore_url", &S::appstore_url)
      .Field("logo_movie", &S::logo_movie)
      .Property("downloadUrl", &S::downloadUrl)
      .StaticProperty(
          "errorMsg", [] { return S::errorMsg ? engine::Variant(*S::errorMsg) : engine::Variant(); },
          [](std::optional<std::string> text) { S::errorMsg = std::move(text); })
      .Method("GetObbPath", &S::GetObbPath);
}

}  // namespace Vantor::Boot
