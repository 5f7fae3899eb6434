// Scenes of open bundles as a scene source of the World. One source is added to each World the
// first time a bundle with scenes is opened (or a bundle scene is loaded) while that World is
// current; a token shared with the source tells when the World (and so the source) is gone.
#include <memory>

#include "engine/content/bundle.h"
#include "engine/content/object_template.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

std::weak_ptr<int>& SourceToken() {
  static std::weak_ptr<int> token;
  return token;
}

Bundle* BundleWithScene(std::string_view name) {
  for (Bundle* b : Bundle::AllOpen()) {
    if (b->Contains(name, AssetType::Scene)) return b;
  }
  return nullptr;
}

}  // namespace

class BundleSceneSource final : public SceneSource {
 public:
  explicit BundleSceneSource(std::shared_ptr<int> token) : token_(std::move(token)) {}

  std::vector<std::string> SceneNames() const override {
    std::vector<std::string> names;
    for (Bundle* b : Bundle::AllOpen()) {
      for (auto& n : b->SceneNames()) names.push_back(std::move(n));
    }
    return names;
  }
  bool HasScene(std::string_view name) const override { return BundleWithScene(name) != nullptr; }
  void BuildScene(std::string_view name, World& world) override {
    Bundle* bundle = BundleWithScene(name);
    auto* scene = bundle ? bundle->LoadAsset<SceneAsset>(name, AssetType::Scene) : nullptr;
    bool ok = scene != nullptr;
    if (bundle) {
      auto& pending = bundle->pendingScenes_;
      for (auto it = pending.begin(); it != pending.end();) {
        (*it)->done_ = true;
        (*it)->failed_ = !ok;
        it = pending.erase(it);
      }
    }
    if (!ok) throw std::runtime_error("scene '" + std::string(name) + "' could not be read from its bundle");
    scene->Build(world);
  }

 private:
  std::shared_ptr<int> token_;
};

void EnsureBundleSceneSource() {
  World* world = World::CurrentOrNull();
  if (!world || !SourceToken().expired()) return;
  auto token = std::make_shared<int>(0);
  SourceToken() = token;
  world->AddSceneSource(std::make_unique<BundleSceneSource>(std::move(token)));
}

std::shared_ptr<SceneLoadRequest> Bundle::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (!Contains(name, AssetType::Scene)) return nullptr;
  EnsureBundleSceneSource();
  auto request = std::make_shared<SceneLoadRequest>();
  pendingScenes_.push_back(request);
  World* world = World::CurrentOrNull();
  if (!world || !world->LoadScene(name, mode)) {
    request->done_ = true;
    request->failed_ = true;
    std::erase(pendingScenes_, request);
  }
  return request;
}

}  // namespace engine
