// loader_demo: loads the sample bundles by request, dependencies first, then a language table.
//
//   vantor-pack all samples/bundles --out DATA/local/c31b32364ce19ca8fcd150a417ecce58 --hash-names
//   cp DATA/local/c31b32364ce19ca8fcd150a417ecce58/<md5 of lan+english>.u3d DATA/app/c31b32364ce19ca8fcd150a417ecce58/
//   loader_demo --data DATA
//
// DATA is the persistent folder; the packed bundles sit where the first-launch unpacker puts the app
// content, so the loader's default bases find them (the persistent copy first, then the unpacked
// app content); the language table is read from the app content (DATA/app). Frames run on the virtual clock; the demo ends when everything has loaded (exit 0),
// or fails (exit 1) when a load fails or nothing happens within 600 frames.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/content/asset.h"
#include "engine/core/world.h"
#include "foundation/files/cutils.h"
#include "foundation/text/localization.h"
#include "loader/cache_manager.h"
#include "loader/loader_exports.h"
#include "loader/manifest_manager.h"
#include "loader/resources_loader.h"

namespace {

using namespace Vantor::Loader;
using Vantor::Utils::CUtils;

// The sample's bundle names by their hashed file names, for readable lines.
std::string Readable(const std::string& key) {
  for (const char* name : {"shared.u3d", "ui.u3d", "heroes.u3d", "lan+english.u3d"}) {
    if (CUtils::GetRightFileName(name) == key) return name;
  }
  return key;
}

std::string TextOf(CRequest* req) {
  if (req->data.GetKind() != engine::Variant::Kind::Object) return "(nothing)";
  auto* text = dynamic_cast<engine::TextAsset*>(req->data.AsObject().Get());
  return text ? text->Text() : "(not text)";
}

}  // namespace

int main(int argc, char** argv) {
  std::string data;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--data") data = argv[i + 1];
  }
  if (data.empty()) {
    std::fprintf(stderr, "usage: loader_demo --data DATA\n");
    return 2;
  }
  RegisterLoaderExports();
  engine::WorldSettings settings;
  settings.facts.persistentDataPath = data;
  settings.facts.appContentPath = data + "/app";
  engine::World world(settings);

  const std::string index = CUtils::PathCombine(CUtils::realUncompressStreamingAssetsPath(),
                                                CUtils::GetRightFileName("filemanifest.u3d"));
  ManifestManager::fileManifest = ManifestManager::ReadFileManifest(index, true);
  if (!ManifestManager::fileManifest) {
    std::fprintf(stderr, "loader_demo: no bundle index at %s (pack the samples first)\n", index.c_str());
    return 1;
  }
  std::printf("demo: bundle index with %d bundles\n", ManifestManager::fileManifest->Count());

  ResourcesLoader::Initialize();
  ResourcesLoader::SetOnAssetBundleComplete([](CRequest* req, engine::Bundle*) {
    std::printf("demo: opened %s (%s)%s\n", Readable(req->key()).c_str(), req->key().c_str(),
                req->isShared() ? ", a dependency" : "");
  });
  bool failed = false;
  int finished = 0;
  auto onEnd = [&failed](CRequest* req) {
    std::printf("demo: could not load %s from %s\n", req->assetName().c_str(), Readable(req->key()).c_str());
    failed = true;
  };

  // heroes.u3d needs ui.u3d and shared.u3d: both open before it.
  ResourcesLoader::LoadAsset(CUtils::GetRightFileName("heroes.u3d"), "hero", &CacheManager::Typeof_Object(),
                             [&](CRequest* req) {
                               std::printf("demo: hero = %s", TextOf(req).c_str());
                               ++finished;
                               // ui.u3d is open by now: its title comes from the cache, at once.
                               ResourcesLoader::LoadAsset(CUtils::GetRightFileName("ui.u3d"), "title",
                                                          &CacheManager::Typeof_Object(),
                                                          [&](CRequest* title) {
                                                            std::printf("demo: title (cached) = %s", TextOf(title).c_str());
                                                            ++finished;
                                                          },
                                                          onEnd, 0);
                             },
                             onEnd, 10);
  Vantor::Localization::SetLanguageName("English");

  for (int frame = 0; frame < 600 && !failed; ++frame) {
    if (finished == 2 && Vantor::Localization::localizationHasBeenSet()) {
      std::printf("demo: greeting = %s\n", Vantor::Localization::Get("greeting").c_str());
      std::printf("demo: done after %d frames\n", frame);
      return 0;
    }
    world.RunFrame(1.0 / 30.0);
    // Bundles open on the engine's content worker in real time: give it a moment between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::fprintf(stderr, "loader_demo: %s\n", failed ? "a load failed" : "nothing happened within 600 frames");
  return 1;
}
