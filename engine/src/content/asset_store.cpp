/*
 * Owns engine objects in a map keyed by their own address, so a raw pointer can be looked up or
 * destroyed without being dereferenced first.
 */
#include "engine/content/asset_store.h"

#include <vector>

namespace engine {

AssetStore& AssetStore::Instance() {
  static AssetStore store;
  return store;
}

void AssetStore::AdoptObject(std::unique_ptr<Object> object) {
  const Object* key = object.get();
  objects_.emplace(key, std::move(object));
}

bool AssetStore::Owns(const Object* object) const { return object && objects_.count(object) > 0; }

bool AssetStore::Destroy(Object* object) {
  auto it = objects_.find(object);
  if (it == objects_.end()) return false;
  // Take it out first: a destructor that destroys further objects (a bundle's assets) re-enters.
  std::unique_ptr<Object> doomed = std::move(it->second);
  objects_.erase(it);
  doomed.reset();
  return true;
}

void AssetStore::DestroyAll() {
  while (!objects_.empty()) {
    std::vector<Object*> all;
    all.reserve(objects_.size());
    for (auto& [key, object] : objects_) all.push_back(object.get());
    // Destroying one object may already have destroyed others in this snapshot; Destroy then finds
    // no key and returns false.
    for (Object* o : all) Destroy(o);
  }
}

}  // namespace engine
