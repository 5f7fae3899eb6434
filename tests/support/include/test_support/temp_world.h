#pragma once
// vantor_test::TempWorld: the World of a test, over a fresh temporary folder that goes with it.
//
//   vantor_test::TempWorld world_{{.facts = [](engine::AppFacts& f) { f.appVersion = "1.2.3"; },
//                                  .resets = {Vantor::Foundation::ResetForTests, Vantor::Loader::ResetForTests}}};
//
// - Folders: persistent <root>/data, app content <root>/app, temporary cache <root>/cache (all made
//   empty), the package <root>/base.apk; the stored settings live in the persistent folder. Other facts
//   keep their defaults unless `facts` changes them.
// - Process-wide state: engine::ResetForTests and then each layer's ResetForTests in `resets` (lowest
//   layer first) run once the World is made, and again, highest layer first, when the TempWorld is
//   destroyed, after its World has ended. So a test starts from what a fresh process has, and leaves
//   nothing of its own for the next one.
// - Lifetime: End() ends the World early (its objects are destroyed as at shutdown); Reopen() ends it
//   and makes a new one over the same folder. The folder is removed last.
// - Frames: Frame(n) runs n frames of `frameSeconds` each on the virtual clock.
// Thread: main thread. Not copyable.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/app_facts.h"
#include "engine/core/reset_for_tests.h"
#include "engine/core/world.h"
#include "test_support/temp_folder.h"

namespace vantor_test {

using ResetFunction = void (*)();

struct TempWorldOptions {
  const char* prefix = "vantor-world-";
  std::function<void(engine::AppFacts&)> facts = {};
  std::vector<ResetFunction> resets = {};
  double frameSeconds = 1.0 / 30;
};

class TempWorld {
 public:
  explicit TempWorld(TempWorldOptions options = {}) : options_(std::move(options)), root_(options_.prefix) {
    options_.resets.insert(options_.resets.begin(), &engine::ResetForTests);
    for (const char* folder : {"data", "app", "cache"}) std::filesystem::create_directories(root_ / folder);
    Open();
    for (ResetFunction reset : options_.resets) reset();
  }
  ~TempWorld() {
    End();
    for (auto reset = options_.resets.rbegin(); reset != options_.resets.rend(); ++reset) (*reset)();
  }
  TempWorld(const TempWorld&) = delete;
  TempWorld& operator=(const TempWorld&) = delete;

  engine::World& World() const { return *world_; }
  engine::World& operator*() const { return *world_; }
  engine::World* operator->() const { return world_.get(); }
  bool Alive() const { return world_ != nullptr; }

  void End() { world_.reset(); }
  void Reopen() {
    End();
    Open();
  }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) world_->RunFrame(options_.frameSeconds);
  }

  const std::filesystem::path& Root() const { return root_.Path(); }
  std::string Data() const { return (root_ / "data").string(); }
  std::string App() const { return (root_ / "app").string(); }
  std::string Cache() const { return (root_ / "cache").string(); }

 private:
  void Open() {
    engine::WorldSettings settings;
    settings.facts.persistentDataPath = Data();
    settings.facts.appContentPath = App();
    settings.facts.temporaryCachePath = Cache();
    settings.facts.appDataPath = (root_ / "base.apk").string();
    if (options_.facts) options_.facts(settings.facts);
    world_ = std::make_unique<engine::World>(std::move(settings));
  }

  TempWorldOptions options_;
  TempFolder root_;  // before the World: removed after it has ended
  std::unique_ptr<engine::World> world_;
};

}  // namespace vantor_test
