#pragma once
// FifoQueue<T>: a first-in-first-out queue in one contiguous buffer that keeps its capacity when
// emptied. Made for the many short queues of pooled objects (a load group usually holds one request):
// a std::deque allocates a block of half a kilobyte and a block map for its first item, and frees them
// when emptied.
//
// The taken front part of the buffer is dropped when the queue empties, and otherwise once it is the
// larger part, so a queue that is never quite drained stays bounded by twice its longest length.
// Thread: the owner's.

#include <cstddef>
#include <utility>
#include <vector>

namespace Vantor::Collections {

template <class T>
class FifoQueue {
 public:
  bool empty() const { return head_ == items_.size(); }
  std::size_t size() const { return items_.size() - head_; }

  void push_back(T item) { items_.push_back(std::move(item)); }

  // The oldest item; the queue must not be empty.
  T& front() { return items_[head_]; }

  // Drops the oldest item; the queue must not be empty.
  void pop_front() {
    items_[head_] = T{};
    ++head_;
    if (head_ == items_.size()) {
      clear();
    } else if (head_ > kCompactAfter && head_ * 2 > items_.size()) {
      items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
  }

  void clear() {
    items_.clear();
    head_ = 0;
  }

 private:
  static constexpr std::size_t kCompactAfter = 32;
  std::vector<T> items_;
  std::size_t head_ = 0;
};

}  // namespace Vantor::Collections
