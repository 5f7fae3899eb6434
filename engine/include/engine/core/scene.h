#pragma once
// Scenes: named sets of root objects, built by scene sources.
//
// A scene is loaded by name (or by build index, the order in which the World learned scene names) from
// the first source that knows the name. The World keeps the registered builders as its first source;
// content bundles add their own source for scenes stored in files (World::AddSceneSource).
//
// Load modes:
//   Single    destroys every root object of every loaded scene except those marked to survive scene
//             loads (they keep their whole subtree), then builds the new scene, which becomes the active
//             scene. The survivors stay in the survivors' scene.
//   Additive  builds the new scene beside the loaded ones; the active scene does not change.
// Objects created while a scene builds belong to it; other new objects belong to the active scene.
// Before the first load the active scene is an empty unnamed one.
//
// Thread: main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

// Builds a scene by creating its objects in the World.
using SceneBuilder = std::function<void(World& world)>;

// A provider of scenes by name.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // The scene names this source provides, in build-index order.
  virtual std::vector<std::string> SceneNames() const = 0;
  virtual bool HasScene(std::string_view name) const = 0;
  // Creates the scene's objects. May throw: the load is then logged as failed, and the objects made so
  // far stay in the new scene.
  virtual void BuildScene(std::string_view name, World& world) = 0;
};

// The scene that surviving objects belong to.
inline constexpr std::string_view kSurvivorSceneName = "DontDestroyOnLoad";

}  // namespace engine
