// The World's scene sources and loaded scenes.

#include "core/scene_directory.h"

#include <algorithm>

namespace engine::detail {

// Scenes built by code, registered by name; the first source, so registered builders win.
class SceneDirectory::BuilderSource final : public SceneSource {
 public:
  // A name registered again gets the new builder in its old position, so the build indices of all
  // scenes stay as they were.
  void Register(std::string name, SceneBuilder builder) {
    for (auto& entry : entries_)
      if (entry.name == name) {
        entry.builder = std::move(builder);
        return;
      }
    entries_.push_back(Entry{std::move(name), std::move(builder)});
  }
  std::vector<std::string> SceneNames() const override {
    std::vector<std::string> names;
    for (const auto& entry : entries_) names.push_back(entry.name);
    return names;
  }
  bool HasScene(std::string_view name) const override { return FindEntry(name) != nullptr; }
  void BuildScene(std::string_view name, World& world) override {
    if (const Entry* entry = FindEntry(name)) entry->builder(world);
  }

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  const Entry* FindEntry(std::string_view name) const {
    for (const auto& entry : entries_)
      if (entry.name == name) return &entry;
    return nullptr;
  }
  std::vector<Entry> entries_;
};

SceneDirectory::SceneDirectory() {
  auto builders = std::make_unique<BuilderSource>();
  // The raw pointer is taken before ownership moves into `sources_`; it stays good because the
  // vector moves only the unique_ptr, not the source.
  builders_ = builders.get();
  sources_.push_back(std::move(builders));
  // The unnamed scene that holds objects made before any load.
  activeHandle = Add("");
}

void SceneDirectory::Register(std::string name, SceneBuilder builder) {
  builders_->Register(std::move(name), std::move(builder));
}

void SceneDirectory::AddSource(std::unique_ptr<SceneSource> source) {
  if (source) sources_.push_back(std::move(source));
}

// Sources are asked in the order they were added, so a name known to two of them goes to the
// earlier one.
SceneSource* SceneDirectory::Find(std::string_view name) const {
  for (const auto& source : sources_)
    if (source->HasScene(name)) return source.get();
  return nullptr;
}

// Build indices run on through the sources in order: with two registered builders, index 2 is the
// first name of the next source. A name listed by two sources takes up two indices.
std::optional<std::string> SceneDirectory::NameOfBuildIndex(int buildIndex) const {
  if (buildIndex < 0) return std::nullopt;
  int index = 0;
  for (const auto& source : sources_)
    for (auto& name : source->SceneNames())
      if (index++ == buildIndex) return name;
  return std::nullopt;
}

// Handles count up from 1 and are not reused, so the handle of a removed scene matches no later
// one. Names are not checked for duplicates: one scene can be loaded twice under two handles.
int SceneDirectory::Add(std::string name) {
  const int handle = nextHandle_++;
  loaded_.push_back(Loaded{handle, std::move(name)});
  return handle;
}

void SceneDirectory::Remove(int handle) {
  // An unknown handle changes nothing. `activeHandle` is left alone, so whoever removes the active
  // scene must choose another.
  std::erase_if(loaded_, [handle](const Loaded& scene) { return scene.handle == handle; });
}

// The reference to a loaded scene's name holds only until `loaded_` next changes; copy it to keep
// it longer.
const std::string& SceneDirectory::NameOf(int handle) const {
  static const std::string survivors(kSurvivorSceneName);
  static const std::string none;
  if (handle == kSurvivorHandle) return survivors;
  for (const auto& scene : loaded_)
    if (scene.handle == handle) return scene.name;
  return none;
}

bool SceneDirectory::IsLoaded(int handle) const {
  return std::any_of(loaded_.begin(), loaded_.end(), [handle](const Loaded& s) { return s.handle == handle; });
}

std::optional<int> SceneDirectory::HandleOf(std::string_view name) const {
  for (const auto& scene : loaded_)
    if (scene.name == name) return scene.handle;
  return std::nullopt;
}

}  // namespace engine::detail
