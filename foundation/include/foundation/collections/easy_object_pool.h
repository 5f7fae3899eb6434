#pragma once
// EasyObjectPool<T> and RuvikObjectPool<T>: pools of scene objects built from a template.
//
// T is a handle to an engine-owned object (engine::Ref<...> or a component pointer); the pool never
// owns or destroys an object itself. The owner's create callback makes an object (instantiates its
// template) and its clear callback, where there is one, destroys it; showing, hiding and placing the
// objects is the owner's business.
//
// Free objects wait in a first-in first-out queue (the oldest free object is reused first); `all` lists
// every object that Get created, in creation order, free or handed out. PushBack of an object that is
// already free logs an error and does not queue it again (the check walks the free queue, which stays
// short in these pools). Nothing limits or trims the pool; Clear empties it and it stays usable.
// Thread: main thread only.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/collections/object_pool.h"

namespace Vantor::Pool {

namespace detail {

// A first-in first-out queue over one vector: the front advances by index and the taken slots are
// reclaimed when the queue empties or the taken part outgrows the rest, so a pool cycling through
// its working set allocates nothing (a deque would allocate a block every few hundred items).
template <class T>
class FifoQueue {
 public:
  bool empty() const noexcept { return head_ == items_.size(); }
  std::size_t size() const noexcept { return items_.size() - head_; }
  void push_back(T item) { items_.push_back(std::move(item)); }
  T pop_front() {
    T item = std::move(items_[head_++]);
    if (head_ == items_.size()) {
      clear();
    } else if (head_ > 32 && head_ * 2 > items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    return item;
  }
  bool contains(const T& item) const {
    return std::find(items_.begin() + static_cast<std::ptrdiff_t>(head_), items_.end(), item) != items_.end();
  }
  void clear() noexcept {
    items_.clear();
    head_ = 0;
  }

 private:
  std::vector<T> items_;
  std::size_t head_ = 0;
};

template <class T>
class SceneObjectPoolCore {
 public:
  using OPCreateDelegate = std::function<T()>;
  using OPClearDelegate = std::function<void(T)>;

  // The oldest free object; when none is free, a new one from the create callback, added to all().
  // Throws std::logic_error when none is free and there is no create callback.
  T Get() {
    if (!pool_.empty()) return pool_.pop_front();
    if (!createFunc_) throw std::logic_error("The object pool is empty and has no create callback.");
    T object = createFunc_();
    all_.push_back(object);
    return object;
  }

  // Queues o as free; an object that is already free is refused with an error line.
  void PushBack(T o) {
    if (pool_.contains(o)) {
      Utils::detail::ReportPoolError(Utils::detail::kAlreadyReleased);
      return;
    }
    pool_.push_back(std::move(o));
  }

  // Passes every object this pool made to the clear callback once, in creation order, free or handed
  // out (when there is a callback); then forgets them all. The next Get creates again.
  void Clear() {
    // Taken out first, so that a callback that pushes or gets cannot disturb the walk.
    std::vector<T> made = std::exchange(premade_, {});
    made.insert(made.end(), std::make_move_iterator(all_.begin()), std::make_move_iterator(all_.end()));
    all_.clear();
    pool_.clear();
    if (clearFunc_) {
      for (T& object : made) clearFunc_(object);
    }
  }

  std::size_t FreeCount() const noexcept { return pool_.size(); }
  const std::vector<T>& all() const noexcept { return all_; }

 protected:
  SceneObjectPoolCore() = default;
  SceneObjectPoolCore(OPCreateDelegate createFunc, OPClearDelegate clearFunc)
      : createFunc_(std::move(createFunc)), clearFunc_(std::move(clearFunc)) {}

  OPCreateDelegate createFunc_;
  OPClearDelegate clearFunc_;
  FifoQueue<T> pool_;
  std::vector<T> all_;
  std::vector<T> premade_;  // made ahead by RuvikObjectPool::SetCreateFunc; not in all_
};

}  // namespace detail

template <class T>
class EasyObjectPool : public detail::SceneObjectPoolCore<T> {
 public:
  using typename detail::SceneObjectPoolCore<T>::OPCreateDelegate;
  using typename detail::SceneObjectPoolCore<T>::OPClearDelegate;

  // clearFunc may be empty (Clear then only empties the pool).
  EasyObjectPool(OPCreateDelegate createFunc, OPClearDelegate clearFunc)
      : detail::SceneObjectPoolCore<T>(std::move(createFunc), std::move(clearFunc)) {}
};

template <class T>
class RuvikObjectPool : public detail::SceneObjectPoolCore<T> {
 public:
  using typename detail::SceneObjectPoolCore<T>::OPCreateDelegate;
  using typename detail::SceneObjectPoolCore<T>::OPClearDelegate;

  RuvikObjectPool() = default;

  // Stores the create callback and makes num objects with it at once, queued as free (none for
  // num <= 0). These are not listed in all(), but Clear passes them to the clear callback too, before
  // the objects of all(), so that none is left behind.
  void SetCreateFunc(OPCreateDelegate createFunc, int num) {
    this->createFunc_ = std::move(createFunc);
    for (int i = 0; i < num && this->createFunc_; ++i) {
      T object = this->createFunc_();
      this->premade_.push_back(object);
      this->pool_.push_back(std::move(object));
    }
  }
  void SetClearFunc(OPClearDelegate clearFunc) { this->clearFunc_ = std::move(clearFunc); }
};

}  // namespace Vantor::Pool
