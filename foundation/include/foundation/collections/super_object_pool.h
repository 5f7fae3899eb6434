#pragma once
// SuperObjectPool: a process-wide registry of scene-object pools, one SignlePool per pooled type T.
//
// A pooled class registers itself (Create<T>) when it is first used, with its own create callback.
// Remove<T> clears the type's pool (its clear callback, when set, sees every object the pool made) and
// drops it, but the registry keeps the type's callbacks: the next Get<T> or Push<T> makes a fresh pool
// from them, so a type removed on a scene change works again in the next scene. Types never created
// fail with KeyNotFoundError; a second Create while the pool exists fails with DuplicateKeyError.
// Thread: main thread only.

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "foundation/collections/collection_errors.h"
#include "foundation/collections/easy_object_pool.h"

namespace Vantor::Pool {

class SignlePoolBase {
 public:
  virtual ~SignlePoolBase() = default;
  virtual void Clear() = 0;
};

// One type's pool: Get, PushBack and Clear exactly as in EasyObjectPool.
template <class T>
class SignlePool final : public SignlePoolBase, public detail::SceneObjectPoolCore<T> {
 public:
  using typename detail::SceneObjectPoolCore<T>::OPCreateDelegate;
  using typename detail::SceneObjectPoolCore<T>::OPClearDelegate;

  SignlePool(OPCreateDelegate createFunc, OPClearDelegate clearFunc)
      : detail::SceneObjectPoolCore<T>(std::move(createFunc), std::move(clearFunc)) {}
  void Clear() override { detail::SceneObjectPoolCore<T>::Clear(); }
};

class SuperObjectPool {
 public:
  SuperObjectPool() = delete;

  template <class T>
  using OPCreateDelegate = std::function<T()>;
  template <class T>
  using OPClearDelegate = std::function<void(T)>;

  // Registers T with its callbacks and makes its pool (clearFunc may be empty).
  template <class T>
  static void Create(OPCreateDelegate<T> createFunc, OPClearDelegate<T> clearFunc) {
    Entry& entry = registry()[std::type_index(typeid(T))];
    if (entry.pool) throw Collections::DuplicateKeyError("SuperObjectPool: the type already has a pool.");
    entry.make = [createFunc = std::move(createFunc), clearFunc = std::move(clearFunc)] {
      return std::unique_ptr<SignlePoolBase>(std::make_unique<SignlePool<T>>(createFunc, clearFunc));
    };
    entry.pool = entry.make();
  }

  template <class T>
  static T Get() {
    return PoolOf<T>().Get();
  }

  template <class T>
  static void Push(T object) {
    PoolOf<T>().PushBack(std::move(object));
  }

  // Clears T's pool and drops it (a type whose pool is already gone: nothing to do).
  template <class T>
  static void Remove() {
    Entry& entry = Known(std::type_index(typeid(T)));
    // Detached first, so that a clear callback that uses the pool again starts a fresh one.
    std::unique_ptr<SignlePoolBase> pool = std::move(entry.pool);
    if (pool) pool->Clear();
  }

  // Whether T currently has a pool.
  template <class T>
  static bool HasPool() {
    auto found = registry().find(std::type_index(typeid(T)));
    return found != registry().end() && found->second.pool != nullptr;
  }

 private:
  struct Entry {
    std::function<std::unique_ptr<SignlePoolBase>()> make;
    std::unique_ptr<SignlePoolBase> pool;
  };

  static std::unordered_map<std::type_index, Entry>& registry();
  static Entry& Known(std::type_index type);

  template <class T>
  static SignlePool<T>& PoolOf() {
    Entry& entry = Known(std::type_index(typeid(T)));
    if (!entry.pool) entry.pool = entry.make();
    return static_cast<SignlePool<T>&>(*entry.pool);
  }
};

}  // namespace Vantor::Pool
