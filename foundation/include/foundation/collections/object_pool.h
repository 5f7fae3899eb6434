#pragma once
// ObjectPool<T>, ListPool<T> and IReleaseToPool: pools of plain objects that the system makes and drops
// many times a second (requests, operations, cache entries, scratch lists).
//
// Design
// - The pool owns every object it creates, for its own lifetime; Get lends one out as a raw pointer and
//   Release takes it back. So a pointer from Get never dangles while the pool lives (a pooled class's
//   static pool lives for the process); it may be lent again after its Release.
// - Free objects sit on a stack: the last released is the first reused. Get asks the cache for the
//   object that the next Get will hand out: a pool that has lent out thousands (a queue of requests)
//   hands back objects released long ago, whose lines have left the cache.
// - Each object created has a slot that records whether it is free. Release finds it through a pointer
//   index filled when the object is created; the free stack keeps each object's slot, so Get needs no
//   lookup. Get and Release cost O(1) and allocate nothing once the pool has grown to its working size.
// - Releasing an object that is already free, or that this pool never created, logs an error and
//   changes nothing: an object is never in the free stack twice, and the pool never holds an object
//   it does not own.
// Thread: no lock; one thread at a time (the owner ensures it).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/collections/flat_map.h"

namespace Vantor::Utils {

namespace detail {
// Logs the pool's error lines through the engine log (kept out of line so the header stays light).
void ReportPoolError(std::string_view message);
inline constexpr std::string_view kAlreadyReleased =
    "Internal error. Trying to destroy object that is already released to pool.";
inline constexpr std::string_view kNotFromThisPool = "Trying to release an object that this pool did not create.";
}  // namespace detail

// Put yourself back into your pool (only when you came from one).
class IReleaseToPool {
 public:
  virtual ~IReleaseToPool() = default;
  virtual void ReleaseToPool() = 0;
};

template <class T>
class ObjectPool {
 public:
  using Action = std::function<void(T&)>;

  // Either action may be empty. actionOnGet runs on every object handed out, actionOnRelease on every
  // object taken back.
  explicit ObjectPool(Action actionOnGet = {}, Action actionOnRelease = {})
      : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // The most recently released free object, or a new T when none is free (countAll + 1); then the get
  // action runs on it. Never null; the pool keeps ownership.
  T* Get() {
    T* element;
    if (m_Stack.empty()) {
      auto created = std::make_unique<T>();
      element = created.get();
      m_Index.TryPut(element, static_cast<std::uint32_t>(m_Objects.size()));
      m_Objects.push_back(std::move(created));
      m_Free.push_back(false);
      // So that Release never grows the stack; grown geometrically, as one slot more per object
      // would copy the whole stack on every creation.
      if (m_Stack.capacity() < m_Objects.size()) m_Stack.reserve(std::max(m_Objects.size(), 2 * m_Stack.capacity()));
      ++m_CountAll;
    } else {
      const FreeObject top = m_Stack.back();
      m_Stack.pop_back();
      m_Free[top.slot] = false;
      element = top.object;
      if (!m_Stack.empty()) PrefetchForWrite(m_Stack.back().object);
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return element;
  }

  // Runs the release action and puts the object on the free stack. An object already free, a foreign
  // object or null is refused with an error line (nothing runs).
  void Release(T* element) {
    const std::uint32_t* found = m_Index.Find(element);
    if (!found) {
      detail::ReportPoolError(detail::kNotFromThisPool);
      return;
    }
    const std::uint32_t slot = *found;
    if (m_Free[slot]) {
      detail::ReportPoolError(detail::kAlreadyReleased);
      return;
    }
    if (m_ActionOnRelease) m_ActionOnRelease(*element);
    m_Free[slot] = true;
    m_Stack.push_back({element, slot});
  }

  // Whether element is one of this pool's objects and currently free.
  bool IsFree(const T* element) const {
    const std::uint32_t* slot = m_Index.Find(element);
    return slot && m_Free[*slot];
  }

  // Objects this pool has created. Writable, as callers may reset the statistic; only Get changes it.
  int countAll() const noexcept { return m_CountAll; }
  void SetCountAll(int value) noexcept { m_CountAll = value; }
  int countInactive() const noexcept { return static_cast<int>(m_Stack.size()); }
  int countActive() const noexcept { return m_CountAll - countInactive(); }

 private:
  Action m_ActionOnGet;
  Action m_ActionOnRelease;
  // The get action and the caller write into a lent object at once; a prefetch never faults.
  static void PrefetchForWrite(const T* next) {
    constexpr std::size_t kLine = 64;
    constexpr std::size_t kMaxBytes = 1024;  // larger objects are rarely written whole
    const char* bytes = reinterpret_cast<const char*>(next);
    for (std::size_t at = 0; at < std::min(sizeof(T), kMaxBytes); at += kLine) {
      __builtin_prefetch(bytes + at, 1);
    }
  }

  struct FreeObject {
    T* object;
    std::uint32_t slot;  // in m_Free
  };
  std::vector<FreeObject> m_Stack;
  std::vector<std::unique_ptr<T>> m_Objects;  // every object created, in creation order
  std::vector<bool> m_Free;                   // by creation slot
  Vantor::Collections::FlatMap<const T*, std::uint32_t> m_Index;  // address -> slot
  int m_CountAll = 0;
};

// Scratch lists of T, one process-wide pool per element type. Lists come back empty but keep their
// capacity. Thread: main thread only.
template <class T>
class ListPool {
 public:
  ListPool() = delete;

  // An empty list (a new one when none is free). Owned by the pool; give it back with Release.
  static std::vector<T>* Get() { return Pool().Get(); }
  // Clears the list and gives it back.
  static void Release(std::vector<T>* list) { Pool().Release(list); }

 private:
  static ObjectPool<std::vector<T>>& Pool() {
    static ObjectPool<std::vector<T>> s_ListPool({}, [](std::vector<T>& list) { list.clear(); });
    return s_ListPool;
  }
};

}  // namespace Vantor::Utils
