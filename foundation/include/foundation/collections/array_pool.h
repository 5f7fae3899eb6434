#pragma once
// ArrayPool: one shared scratch array per element type. Every caller of Get<T> gets the same array,
// so a result is valid only until the next Get<T>. Thread: main thread only.

#include <cstddef>
#include <vector>

namespace Vantor::Pool {

class ArrayPool {
 public:
  ArrayPool() = delete;

  // The size asked for by the last Get of any type.
  static inline int length = 0;

  // T's shared array, grown to size elements when shorter (old elements kept; it never shrinks).
  // With isClear, elements 0 to size-1 are reset to T{} first. A negative size counts as 0.
  template <class T>
  static std::vector<T>& Get(int size, bool isClear) {
    static std::vector<T> array;
    length = size;
    const std::size_t wanted = size > 0 ? static_cast<std::size_t>(size) : 0;
    if (array.size() < wanted) array.resize(wanted);
    if (isClear) {
      for (std::size_t i = 0; i < wanted; ++i) array[i] = T{};
    }
    return array;
  }
};

}  // namespace Vantor::Pool
