// unpack-driver: one start-up's unpack in a process of its own, for the tests that kill it (-9) or run
// it in a private mount namespace. It plays start-up's part around the unpacker: when the unpack
// marker is missing it enables an AppDataDecomper whose completion writes the marker, and runs
// frames until the unpacker is done or stopped.
//
//   unpack-driver --app DIR --data DIR [--version V] [--texts FILE]
// FILE: a language table ("key=value" lines) for the unpacker's texts.
// Prints "step N" when the step changes, then "complete" or "stopped: <label>" (flushed at once),
// and "marker yes|no" last. Exit: 0 complete or nothing to unpack, 1 stopped, 2 usage.
#include <chrono>
#include <optional>
#include <cstdio>
#include <string>
#include <thread>

#include "boot/app_data_decomper.h"
#include "boot/boot_exports.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "foundation/files/file_io.h"
#include "foundation/text/localization.h"
#include "loader/manifest_manager.h"

namespace {

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  engine::WorldSettings settings;
  std::string texts;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--app") settings.facts.appContentPath = settings.facts.appDataPath = argv[i + 1];
    else if (option == "--data") settings.facts.persistentDataPath = argv[i + 1];
    else if (option == "--version") settings.facts.appVersion = argv[i + 1];
    else if (option == "--texts") texts = argv[i + 1];
    else return 2;
  }
  if (argc < 5) return 2;
  Vantor::RegisterBootExports();
  engine::World world(std::move(settings));
  using Vantor::Loader::ManifestManager;
  ManifestManager::LoadFileManifest({});
  if (!texts.empty()) {
    if (const std::optional<Vantor::Bytes> table = Vantor::Utils::ReadFileBytes(texts)) Vantor::Localization::Load(*table);
  }
  if (!ManifestManager::CheckNeedUncompressStreamingAssets()) {
    Say("marker yes");
    return 0;
  }
  engine::SceneObject* object = world.CreateObject("LoadingFirst");
  auto* label = engine::RectTransform::CreateObject(world, "label")->AddComponent<engine::Text>();
  auto* decomper = object->AddComponent<Vantor::Update::AppDataDecomper>();
  decomper->SetEnabled(false);
  decomper->lb = engine::Ref<engine::Text>(label);
  bool complete = false;
  decomper->onComplete = [&complete] {
    Say("complete");
    ManifestManager::CompleteUncompressStreamingAssets();
    complete = true;
  };
  decomper->SetEnabled(true);
  int lastStep = -1;
  while (!complete && !decomper->stopError()) {
    world.RunFrame(1.0 / 30);
    if (decomper->step() != lastStep) {
      lastStep = decomper->step();
      Say("step " + std::to_string(lastStep));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!complete) Say("stopped: " + label->GetText());
  Say(std::string("marker ") + (ManifestManager::CheckNeedUncompressStreamingAssets() ? "no" : "yes"));
  return complete ? 0 : 1;
}
