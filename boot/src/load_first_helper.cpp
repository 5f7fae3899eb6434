/*
 * Opens the Lua side of the game: the file manifests are loaded first, then BeginLoadScene
 * replaces any Lua host with a new one for the given entry script. From then on, OnSharedComplete
 * loads the assets of shared bundles as they arrive, except for the bundles in the special list.
 * ReOpen goes back to scene 0.
 */
#include "boot/load_first_helper.h"

#include <algorithm>

#include "engine/content/bundle.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "foundation/diagnostics/tlogger.h"
#include "foundation/files/cutils.h"
#include "host/plua.h"
#include "loader/c_request.h"
#include "loader/manifest_manager.h"
#include "loader/resources_loader.h"
#include "platform/analytics.h"

namespace {

std::vector<std::string> InitialSpecial() { return {Vantor::Utils::CUtils::GetRightFileName("icons.u3d")}; }

}  // namespace

// The list is built on the first call, so GetRightFileName does not run during static
// initialisation.
std::vector<std::string>& LoadFirstHelper::specialAssetbundles() {
  static std::vector<std::string> list = InitialSpecial();
  return list;
}

// Assigns into the same vector, so references handed out earlier stay valid.
void LoadFirstHelper::Reset() { specialAssetbundles() = InitialSpecial(); }

void LoadFirstHelper::LoadFileManifest() {
  using Vantor::Loader::ManifestManager;
  ManifestManager::LoadFileManifest(nullptr);
  ManifestManager::LoadUpdateFileManifest(nullptr);
  Vantor::Utils::CUtils::DebugCastTime("LoadingFirst.LoadFileManifest");
}

void LoadFirstHelper::BeginLoadScene(const std::string& enterLua) {
  using Vantor::PLua;
  // A host left alive (a ReOpen without ReStart) goes first, while its state can still run its
  // destroy slot; a second host beside it would share nothing but the slots' statics.
  if (PLua* old = PLua::instance()) engine::World::Current().DestroyImmediate(old->GetSceneObject());
  PLua::DestoryLua();
  Vantor::Platform::Analytics::BeginScene();
  Vantor::Loader::ResourcesLoader::SetOnAssetBundleComplete(&LoadFirstHelper::OnSharedComplete);
  Vantor::Utils::CUtils::DebugCastTime("LoadingFirst.BeginLoadScene");
  // Set before CreateInstance, so the new host finds the script name in place.
  PLua::enterLua = enterLua;
  if (PLua::CreateInstance() != nullptr) TLogger::LogSys("lua begin dofile :" + enterLua + ".lua");
  Vantor::Platform::Analytics::LoadSceneSucceed();
}

void LoadFirstHelper::OnSharedComplete(Vantor::Loader::CRequest* req, engine::Bundle* bundle) {
  if (req == nullptr || bundle == nullptr || !req->isShared()) return;
  const std::vector<std::string>& special = specialAssetbundles();
  // Keys are compared exactly, so entries must have the form GetRightFileName gives them.
  if (std::find(special.begin(), special.end(), req->key()) != special.end()) return;
  bundle->LoadAllAssets();
}

// The delay is ignored: the scene load is requested at once.
void LoadFirstHelper::ReOpen(float seconds) {
  (void)seconds;
  engine::World::Current().LoadScene(0);
  engine::Log::Info("ReOpen !");
}

namespace Vantor::Boot {

void RegisterLoadFirstHelper() {
  // The getter returns a copy, so a script that edits the list must assign it back for the change
  // to count.
  engine::ClassBuilder<LoadFirstHelper>("LoadFirstHelper")
      .StaticProperty(
          "specialAssetbundles", [] { return LoadFirstHelper::specialAssetbundles(); },
          [](std::vector<std::string> list) { LoadFirstHelper::specialAssetbundles() = std::move(list); })
      .Static("LoadFileManifest", &LoadFirstHelper::LoadFileManifest)
      .Static("BeginLoadScene", &LoadFirstHelper::BeginLoadScene)
      .Static("ReOpen", &LoadFirstHelper::ReOpen);
}

}  // namespace Vantor::Boot
