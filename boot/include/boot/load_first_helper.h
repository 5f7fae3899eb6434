#pragma once
// LoadFirstHelper (script-visible, static): the start-up steps that scripts may also call.
//
// - specialAssetbundles: bundle keys never preloaded by the shared-bundle hook; initially the hashed
//   "icons.u3d". Scripts read and replace the list.
// - LoadFileManifest: the built-in index, then the updated one (merged when not older); a timing mark.
// - BeginLoadScene(enterLua): closes the old script state (a host that still lives is destroyed first,
//   so its destroy slot runs on its own state), installs the shared-bundle hook and creates the host
//   with the entry module. Funnel events BeginScene and LoadSceneSucceed.
// - OnSharedComplete: a shared (dependency) bundle that is not special has all its assets loaded at once.
// - ReOpen(seconds): loads the first scene (build index 0), then logs "ReOpen !" (seconds unused).
//
// Thread: main thread only.

#include <string>
#include <vector>

namespace engine {
class Bundle;
}
namespace Vantor::Loader {
class CRequest;
}

class LoadFirstHelper {
 public:
  LoadFirstHelper() = delete;

  static std::vector<std::string>& specialAssetbundles();
  static void LoadFileManifest();
  static void BeginLoadScene(const std::string& enterLua);
  static void OnSharedComplete(Vantor::Loader::CRequest* req, engine::Bundle* bundle);
  static void ReOpen(float seconds);

  // specialAssetbundles back to its first value (a restart of the client; tests).
  static void Reset();
};
