#pragma once
// PriorityQueue<T>: a binary min-heap over a vector with a caller's comparer.
//
// The item at index i is not greater than its children at 2i+1 and 2i+2, so index 0 is the smallest.
// The comparer returns negative, zero or positive (the default uses T's < operator). Among equal
// priorities the order of leaving is not the order of arrival. Indexing, enumeration and ToArray show
// the heap order. Remove and RemoveAt restore the heap order after taking an item out.
// Thread: one thread at a time.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/collections/collection_errors.h"

namespace Vantor::Collections {

template <class T>
concept LessComparable = requires(const T& a, const T& b) {
  { a < b } -> std::convertible_to<bool>;
};

template <class T>
struct DefaultComparer {
  int operator()(const T& a, const T& b) const { return a < b ? -1 : (b < a ? 1 : 0); }
};

template <class T>
class PriorityQueue {
 public:
  using Comparer = std::function<int(const T&, const T&)>;

  // The forms without a comparer need T's < operator. An empty comparer also means the default; for
  // a T without < it throws std::invalid_argument.
  PriorityQueue() requires LessComparable<T> : comparer_(DefaultComparer<T>{}) {}
  explicit PriorityQueue(Comparer comparer) : comparer_(OrDefault(std::move(comparer))) {}
  explicit PriorityQueue(std::size_t capacity) requires LessComparable<T> : PriorityQueue() { list_.reserve(capacity); }
  PriorityQueue(std::size_t capacity, Comparer comparer) : PriorityQueue(std::move(comparer)) {
    list_.reserve(capacity);
  }
  // Copies the items and sorts them (a sorted list is a valid heap).
  explicit PriorityQueue(std::span<const T> collection) requires LessComparable<T>
      : PriorityQueue(collection, Comparer{}) {}
  PriorityQueue(std::span<const T> collection, Comparer comparer)
      : list_(collection.begin(), collection.end()), comparer_(OrDefault(std::move(comparer))) {
    std::sort(list_.begin(), list_.end(), [this](const T& a, const T& b) { return comparer_(a, b) < 0; });
  }

  void Push(T item) {
    list_.push_back(std::move(item));
    SiftUp(list_.size() - 1);
  }

  // Takes out the smallest item. Throws InvalidOperationError (the queue unchanged) when empty.
  T Pop() {
    if (list_.empty()) ThrowEmpty();
    T top = std::move(list_.front());
    RemoveAtIndex(0);
    return top;
  }

  // The smallest item. Throws InvalidOperationError when empty.
  const T& Peek() const {
    if (list_.empty()) ThrowEmpty();
    return list_.front();
  }

  int Count() const noexcept { return static_cast<int>(list_.size()); }
  bool Empty() const noexcept { return list_.empty(); }
  // Heap order. Throws std::out_of_range outside 0..Count-1.
  const T& operator[](int index) const { return list_.at(static_cast<std::size_t>(index)); }
  void Clear() noexcept { list_.clear(); }
  std::vector<T> ToArray() const { return list_; }
  void TrimExcess() { list_.shrink_to_fit(); }

  // Heap-order copies; each throws std::out_of_range (nothing copied) when the range does not fit.
  void CopyTo(std::span<T> array) const { CopyTo(0, array, 0, list_.size()); }
  void CopyTo(std::span<T> array, std::size_t arrayIndex) const { CopyTo(0, array, arrayIndex, list_.size()); }
  void CopyTo(std::size_t index, std::span<T> array, std::size_t arrayIndex, std::size_t count) const {
    if (index > list_.size() || count > list_.size() - index || arrayIndex > array.size() ||
        count > array.size() - arrayIndex) {
      throw std::out_of_range("PriorityQueue.CopyTo: the range does not fit.");
    }
    std::copy_n(list_.begin() + static_cast<std::ptrdiff_t>(index), count,
                array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
  }

  typename std::vector<T>::const_iterator begin() const noexcept { return list_.begin(); }
  typename std::vector<T>::const_iterator end() const noexcept { return list_.end(); }

  // Takes out the first item equal to item; false when there is none.
  bool Remove(const T& item) {
    auto found = std::find(list_.begin(), list_.end(), item);
    if (found == list_.end()) return false;
    RemoveAtIndex(static_cast<std::size_t>(found - list_.begin()));
    return true;
  }
  // Throws std::out_of_range outside 0..Count-1.
  void RemoveAt(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= list_.size()) throw std::out_of_range("PriorityQueue.RemoveAt");
    RemoveAtIndex(static_cast<std::size_t>(i));
  }

 private:
  static Comparer OrDefault(Comparer comparer) {
    if (comparer) return comparer;
    if constexpr (LessComparable<T>) {
      return Comparer(DefaultComparer<T>{});
    } else {
      throw std::invalid_argument("PriorityQueue: this item type has no < operator; give a comparer.");
    }
  }

  [[noreturn]] static void ThrowEmpty() {
    throw InvalidOperationError("Index was out of range. Must be non-negative and less than the size of the collection.");
  }

  // An item equal to its parent stays below it.
  void SiftUp(std::size_t i) {
    while (i > 0) {
      const std::size_t p = (i - 1) / 2;
      if (comparer_(list_[p], list_[i]) <= 0) break;
      std::swap(list_[p], list_[i]);
      i = p;
    }
  }

  // On a tie between the children the left one is taken.
  void SiftDown(std::size_t i) {
    const std::size_t n = list_.size();
    std::size_t c = 2 * i + 1;
    while (c < n) {
      if (c + 1 < n && comparer_(list_[c + 1], list_[c]) < 0) ++c;
      if (comparer_(list_[i], list_[c]) <= 0) break;
      std::swap(list_[i], list_[c]);
      i = c;
      c = 2 * i + 1;
    }
  }

  // Moves the last item into slot i and restores the heap around it.
  void RemoveAtIndex(std::size_t i) {
    const std::size_t last = list_.size() - 1;
    if (i != last) list_[i] = std::move(list_[last]);
    list_.pop_back();
    if (i < list_.size()) {
      SiftDown(i);
      SiftUp(i);
    }
  }

  std::vector<T> list_;
  Comparer comparer_;
};

}  // namespace Vantor::Collections
