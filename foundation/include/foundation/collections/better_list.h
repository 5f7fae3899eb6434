#pragma once
// BetterList<T>: a growable array whose backing array and count are public, so that hot layout loops
// index `buffer` directly without checks against `size`.
//
// Design: `buffer` is the whole backing array (its size() is the capacity; every slot holds a T), and
// `size` items from index 0 are in use; slots from `size` on are spare and keep stale or default
// values. "No buffer" is an empty `buffer`. Capacity grows to 32, then doubles; it shrinks only by
// Trim or Release. Removing an item resets its freed slot to T{}.
// Thread: one thread at a time.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

template <class T>
class BetterList {
 public:
  // Negative, zero or positive as left sorts before, with or after right.
  using CompareFunc = std::function<int(const T& left, const T& right)>;

  std::vector<T> buffer;
  int size = 0;

  // Buffer slot i (0 <= i < buffer.size()); slots past `size` give what they hold.
  T& operator[](int i) { return buffer.at(static_cast<std::size_t>(i)); }
  const T& operator[](int i) const { return buffer.at(static_cast<std::size_t>(i)); }

  void Add(T item) {
    if (IsFull()) AllocateMore();
    buffer[static_cast<std::size_t>(size++)] = std::move(item);
  }

  // Inserts at 0 <= index < size, moving the rest up; any other index appends.
  void Insert(int index, T item) {
    if (IsFull()) AllocateMore();
    if (index >= 0 && index < size) {
      for (int i = size; i > index; --i) At(i) = std::move(At(i - 1));
      At(index) = std::move(item);
      ++size;
    } else {
      Add(std::move(item));
    }
  }

  bool Contains(const T& item) const { return IndexOf(item) != -1; }

  int IndexOf(const T& item) const {
    for (int i = 0; i < size; ++i) {
      if (At(i) == item) return i;
    }
    return -1;
  }

  // Removes the first item equal to item; false when there is none.
  bool Remove(const T& item) {
    const int at = IndexOf(item);
    if (at < 0) return false;
    RemoveAt(at);
    return true;
  }

  // Nothing happens for an index outside 0..size-1.
  void RemoveAt(int index) {
    if (index < 0 || index >= size) return;
    --size;
    for (int i = index; i < size; ++i) At(i) = std::move(At(i + 1));
    At(size) = T{};
  }

  // The last item, taken out; T{} when the list is empty.
  T Pop() {
    if (size <= 0) return T{};
    --size;
    T item = std::move(At(size));
    At(size) = T{};
    return item;
  }

  // size 0; the buffer and its contents stay.
  void Clear() noexcept { size = 0; }
  // Drops the buffer.
  void Release() {
    buffer = std::vector<T>();
    size = 0;
  }
  // Fits the buffer to size (no buffer when empty).
  void Trim() {
    if (size <= 0) {
      Release();
    } else if (static_cast<std::size_t>(size) < buffer.size()) {
      std::vector<T> exact(std::make_move_iterator(buffer.begin()), std::make_move_iterator(buffer.begin() + size));
      buffer = std::move(exact);
    }
  }
  // Trims, then returns the list's own buffer (no copy; empty when the list is).
  std::span<T> ToArray() {
    Trim();
    return std::span<T>(buffer);
  }

  // Bubble sort of the first size items; items that compare equal never swap (stable). Each pass
  // restarts one before the first out-of-order pair of the previous pass.
  void Sort(const CompareFunc& comparer) {
    bool changed = true;
    int start = 0;
    while (changed) {
      changed = false;
      for (int i = start; i < size - 1; ++i) {
        if (comparer(At(i), At(i + 1)) > 0) {
          std::swap(At(i), At(i + 1));
          changed = true;
        } else if (!changed) {
          start = (i == 0) ? 0 : i - 1;
        }
      }
    }
  }

  // Iteration over slots 0..size-1, re-reading `size` at each step (so items added during the walk are
  // visited, and removing shortens it).
  class Iterator {
   public:
    using difference_type = std::ptrdiff_t;
    using value_type = T;
    Iterator() = default;
    Iterator(BetterList* list, int index) : list_(list), index_(index) {}
    T& operator*() const { return list_->At(index_); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    void operator++(int) { ++index_; }
    friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it.index_ >= it.list_->size; }

   private:
    BetterList* list_ = nullptr;
    int index_ = 0;
  };
  Iterator begin() { return Iterator(this, 0); }
  std::default_sentinel_t end() { return {}; }

 private:
  bool IsFull() const noexcept { return static_cast<std::size_t>(size) == buffer.size(); }
  T& At(int i) { return buffer[static_cast<std::size_t>(i)]; }
  const T& At(int i) const { return buffer[static_cast<std::size_t>(i)]; }

  void AllocateMore() {
    const std::size_t capacity = buffer.empty() ? 32 : std::max<std::size_t>(buffer.size() * 2, 32);
    std::vector<T> grown(capacity);
    for (int i = 0; i < size; ++i) grown[static_cast<std::size_t>(i)] = std::move(At(i));
    buffer = std::move(grown);
  }
};
