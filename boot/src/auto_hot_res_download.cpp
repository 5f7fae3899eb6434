#include "boot/auto_hot_res_download.h"

#include "boot/back_ground_download.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "loader/manifest_manager.h"

namespace Vantor::Update {

void AutoHotResDownLoad::Start() { StartRoutine(StartLater()); }

engine::Routine AutoHotResDownLoad::StartLater() {
  co_await engine::WaitForSeconds{kStartDelaySeconds};
  using Loader::ManifestManager;
  if (ManifestManager::CheckNeedBackgroundLoad()) {
    if (BackGroundDownload* downloader = BackGroundDownload::instance()) {
      downloader->AddBackgroundManifestTask(ManifestManager::fileManifest, nullptr, [](bool hasError) {
        if (!hasError) ManifestManager::FinishBackgroundLoad();
      });
      downloader->Begin();
    }
  }
  started_ = true;
}

void AutoHotResDownLoad::OnEnable() {
  if (!started_) return;
  if (BackGroundDownload* downloader = BackGroundDownload::instance()) downloader->Begin();
}

void AutoHotResDownLoad::OnDisable() {
  if (!started_) return;
  if (BackGroundDownload* downloader = BackGroundDownload::instance()) downloader->Suspend();
}

void RegisterAutoHotResDownLoad() {
  engine::ClassBuilder<AutoHotResDownLoad>("Vantor.Update.AutoHotResDownLoad").Base<engine::Component>();
}

}  // namespace Vantor::Update
