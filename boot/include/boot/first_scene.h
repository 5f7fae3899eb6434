#pragma once
// The first scene (build index 0), built into the executable: what LoadingFirst expects of it.
//
//   "LoadingFirst"   LoadingFirst (release_url from the app package) and the disabled unpacker
//                    (AppDataDecomper, its label the progress label)
//   "Configs"        Configs (an empty sprite-name index)
//   "ObbDownload"    inactive; the expansion-file screen (BreakPointDownload), LoadingFirst.alert
//   "LogoRefer"      ReferGameObjects, LoadingFirst.logoRefer: "PopupWindow" (an inactive MessageBox
//                    under the canvas: text, caption, one button),
//                    "group" (GroupActive: 0 the logo, 1 the download screen), "Logo" (a disabled camera)
//   "Canvas/proccess" an inactive progress label, LoadingFirst.proccess
//
// Thread: main thread only.

#include <string>

namespace engine {
class World;
}

struct FirstSceneValues {
  std::string releaseUrl;
};

inline constexpr const char* kFirstSceneName = "LoadingFirst";

// Registers the first scene with the World; it must be the first scene the World learns (index 0).
void RegisterFirstScene(engine::World& world, FirstSceneValues values);
