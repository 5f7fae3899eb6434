#pragma once
// SceneDirectory: the World's scene sources, its loaded scenes and which one is active.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace engine::detail {

class SceneDirectory {
 public:
  static constexpr int kSurvivorHandle = -1;

  SceneDirectory();

  void Register(std::string name, SceneBuilder builder);
  void AddSource(std::unique_ptr<SceneSource> source);
  // The first source that knows the name, or null.
  SceneSource* Find(std::string_view name) const;
  // The name of the scene with that build index, or nullopt.
  std::optional<std::string> NameOfBuildIndex(int buildIndex) const;

  struct Loaded {
    int handle;
    std::string name;
  };
  // A new loaded scene; returns its handle.
  int Add(std::string name);
  void Remove(int handle);
  const std::vector<Loaded>& LoadedScenes() const { return loaded_; }
  const std::string& NameOf(int handle) const;
  bool IsLoaded(int handle) const;
  std::optional<int> HandleOf(std::string_view name) const;

  int activeHandle = 0;
  // While a scene builds, new roots belong to it.
  std::optional<int> buildingHandle;

  struct Request {
    std::string name;
    LoadSceneMode mode;
  };
  // Loads asked for during a frame, carried out in order at its end (a Single load drops earlier ones).
  std::vector<Request> pending;

 private:
  class BuilderSource;

  std::vector<std::unique_ptr<SceneSource>> sources_;
  BuilderSource* builders_;  // sources_[0]
  std::vector<Loaded> loaded_;
  int nextHandle_ = 1;
};

}  // namespace engine::detail
