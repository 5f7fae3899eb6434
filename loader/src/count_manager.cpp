// Counts and delayed unloads. The one invariant: a bundle's entry holds, for each dependency it
// counted, one count on that dependency while the bundle's own count is above 0 or it is not
// scheduled; dropping to 0 gives those counts back, and a cancelled schedule takes them again.
#include "loader/count_manager.h"

#include <vector>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "loader/cache_manager.h"
#include "foundation/scripting/string_hash.h"

namespace Vantor::Loader {

float ABDelayUnloadManager::delaySecondTime = 0.0f;

std::unordered_map<std::int32_t, double>& ABDelayUnloadManager::removeDic() {
  static std::unordered_map<std::int32_t, double> dic;
  return dic;
}

double ABDelayUnloadManager::Now() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? world->GetTime().UnscaledTime() : 0.0;
}

int CountMananger::Add(std::int32_t hash) {
  CacheData* c = CacheManager::TryGetCache(hash);
  if (!c) return -1;
  // A bundle scheduled for unloading is wanted again: drop the schedule, which also gives its
  // dependencies back the counts its fall to 0 took.
  ABDelayUnloadManager::CheckRemove(hash);
  return ++c->count;
}

int CountMananger::Add(const std::string& key) { return Add(Utils::StringToHash(key)); }

int CountMananger::Subtract(std::int32_t hash) {
  CacheData* c = CacheManager::TryGetCache(hash);
  if (!c || c->count <= 0) return -1;
  --c->count;
  if (c->count > 0) return c->count;
  CacheManager::ClearDelay(hash);
  std::vector<std::int32_t> deps = c->dependencies;  // the walk below may change entries
  for (std::int32_t dep : deps) {
    if (dep != 0 && dep != c->assetHashCode) Subtract(dep);
  }
  return c->count;
}

int CountMananger::Subtract(const std::string& key) { return Subtract(Utils::StringToHash(key)); }

int CountMananger::WillAdd(std::int32_t hash) {
  CacheData* c;
  CacheManager::CreateOrGetCache(hash, c);
  return ++c->count;
}

void ABDelayUnloadManager::Add(std::int32_t hash) { removeDic()[hash] = Now() + delaySecondTime; }

bool ABDelayUnloadManager::IsScheduled(std::int32_t hash) { return removeDic().count(hash) > 0; }

bool ABDelayUnloadManager::CheckRemove(std::int32_t hash) {
  // Asked for every request taken; most of the time nothing waits to be unloaded.
  if (removeDic().empty()) return false;
  auto it = removeDic().find(hash);
  if (it == removeDic().end()) return false;
  removeDic().erase(it);
  if (CacheData* c = CacheManager::TryGetCache(hash)) AddDependenciesReferCount(*c);
  return true;
}

void ABDelayUnloadManager::AddDependenciesReferCount(CacheData& cache) {
  std::vector<std::int32_t> deps = cache.dependencies;
  for (std::int32_t dep : deps) {
    if (dep == 0 || dep == cache.assetHashCode) continue;
    CacheData* d = CacheManager::TryGetCache(dep);
    if (!d) continue;
    ++d->count;
    // The schedule goes before the walk, so a cycle finds it gone and stops.
    auto it = removeDic().find(dep);
    if (it != removeDic().end()) {
      removeDic().erase(it);
      AddDependenciesReferCount(*d);
    }
  }
}

void ABDelayUnloadManager::Update() {
  if (removeDic().empty()) return;
  double now = Now();
  std::vector<std::int32_t> deleteList;
  for (const auto& [hash, due] : removeDic()) {
    if (now >= due) deleteList.push_back(hash);
  }
  for (std::int32_t hash : deleteList) CacheManager::Unload(hash);
  for (std::int32_t hash : deleteList) removeDic().erase(hash);
}

void RegisterCountMananger() {
  engine::ClassBuilder<CountMananger>("Vantor.Loader.CountMananger")
      .Static("Add", [](const std::string& key) { return CountMananger::Add(key); })
      .Static("Add", [](std::int32_t hash) { return CountMananger::Add(hash); })
      .Static("Subtract", [](const std::string& key) { return CountMananger::Subtract(key); })
      .Static("Subtract", [](std::int32_t hash) { return CountMananger::Subtract(hash); });
}

void RegisterABDelayUnloadManager() {
  engine::ClassBuilder<ABDelayUnloadManager>("Vantor.Loader.ABDelayUnloadManager")
      .StaticField("delaySecondTime", &ABDelayUnloadManager::delaySecondTime);
}

}  // namespace Vantor::Loader
