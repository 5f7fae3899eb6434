#pragma once
// engine::AssetStore: the owner of every asset and every open bundle.
//
// A bundle adds the assets it loads; Unload(true) of the bundle destroys them, Unload(false) leaves
// them here. Destroy() destroys one object (Refs to it read as null at once); DestroyAll() empties the
// store (tests, shutdown). The store is process-wide and outlives every World; it holds objects only,
// never a pointer to a World, so nothing in it can dangle.
//
// Thread: main thread only.

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/core/object.h"

namespace engine {

class AssetStore {
 public:
  static AssetStore& Instance();

  // Takes ownership; returns the object.
  template <class T>
  T* Adopt(std::unique_ptr<T> object) {
    T* raw = object.get();
    AdoptObject(std::unique_ptr<Object>(std::move(object)));
    return raw;
  }
  // Destroys an object that the store owns (nothing for null, or an object it does not own).
  // Returns whether it did.
  bool Destroy(Object* object);
  void DestroyAll();
  std::size_t Count() const { return objects_.size(); }
  bool Owns(const Object* object) const;
  // The live object of class T that `match` accepts with the lowest instance id (the oldest), so that
  // lookups by name answer the same whatever the store's order; null when none. Walks every object.
  template <class T, class Match>
  T* FindOldest(Match&& match) const {
    T* best = nullptr;
    for (const auto& [key, object] : objects_) {
      T* candidate = dynamic_cast<T*>(object.get());
      if (candidate && candidate->IsAlive() && match(*candidate) &&
          (!best || candidate->GetInstanceID() < best->GetInstanceID()))
        best = candidate;
    }
    return best;
  }

 private:
  AssetStore() = default;
  void AdoptObject(std::unique_ptr<Object> object);
  std::unordered_map<const Object*, std::unique_ptr<Object>> objects_;
};

}  // namespace engine
