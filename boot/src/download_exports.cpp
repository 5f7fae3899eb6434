// One registration per class, the members scripts see.
#include "boot/download_exports.h"

#include <mutex>

#include "boot/auto_hot_res_download.h"
#include "boot/back_ground_download.h"
#include "boot/break_point_download.h"
#include "engine/core/type_builder.h"
#include "loader/loader_exports.h"
#include "script/engine_exports.h"

namespace Vantor::Update {

namespace {

// Script callbacks see the queue's own progress record, lent for the call (never owned).
using ScriptProgress = std::function<void(std::shared_ptr<Loader::LoadingEventArg>)>;
using ScriptComplete = std::function<void(bool)>;

BackGroundDownload::ProgressCallback Progress(ScriptProgress fn) {
  if (!fn) return nullptr;
  return [fn = std::move(fn)](Loader::LoadingEventArg& e) {
    fn(std::shared_ptr<Loader::LoadingEventArg>(&e, [](Loader::LoadingEventArg*) {}));
  };
}

void RegisterBackgroundDownload() {
  using B = BackGroundDownload;
  using Entry = std::shared_ptr<ABInfo>;
  using Index = std::shared_ptr<FileManifest>;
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
                return d.AddTask(info, priority, Progress(std::move(p)), std::move(c));
              })
      .Method("AddTask",
              [](B& d, std::vector<Entry> infos, int priority, ScriptProgress p, ScriptComplete c) {
                return d.AddTask(infos, priority, Progress(std::move(p)), std::move(c));
              })
      .Method("AddFirstManifestTask",
              [](B& d, Index m1, Index m2, ScriptProgress p, ScriptComplete c) {
                return d.AddFirstManifestTask(m1, m2, Progress(std::move(p)), std::move(c));
              })
      .Method("AddDiffManifestTask",
              [](B& d, Index m1, Index m2, ScriptProgress p, ScriptComplete c) {
                return d.AddDiffManifestTask(m1, m2, Progress(std::move(p)), std::move(c));
              })
      .Method("AddBackgroundManifestTask",
              [](B& d, Index m1, ScriptProgress p, ScriptComplete c) {
                return d.AddBackgroundManifestTask(m1, Progress(std::move(p)), std::move(c));
              })
      .Method("AddManualManifestTask",
              [](B& d, Index m1, std::string folder, ScriptProgress p, ScriptComplete c) {
                return d.AddManualManifestTask(m1, folder, Progress(std::move(p)), std::move(c));
              })
      .Method("Begin", &B::Begin)
      .Method("Suspend", &B::Suspend);
}

void RegisterScreens() {
  engine::ClassBuilder<AutoHotResDownLoad>("Vantor.Update.AutoHotResDownLoad").Base<engine::Component>();

  using S = BreakPointDownload;
  engine::ClassBuilder<S>("Vantor.Update.BreakPointDownload")
      .Base<engine::Component>()
      .Field("percentTips", &S::percentTips)
      .Field("errorTips", &S::errorTips)
      .Property("errorMsg",
                [](const S& s) {
                  const std::optional<std::string> error = s.errorMsg();
                  return error ? engine::Variant(*error) : engine::Variant();
                })
      .Property("percent", &S::percent)
      .Property("isDown", &S::isDown)
      .Method("BeginLoad", &S::BeginLoad)
      .Method("GetUrlLength", &S::GetUrlLength)
      .Method("ShowCloseBtn", &S::ShowCloseBtn);
}

}  // namespace

void RegisterDownloadExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    script::RegisterEngineTypes();
    Loader::RegisterLoaderClasses();
    RegisterBackgroundDownload();
    RegisterScreens();
  });
}

}  // namespace Vantor::Update
