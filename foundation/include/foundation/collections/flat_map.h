#pragma once
// FlatMap<K, V>: a map from integer or pointer keys to small values, for a table on a hot path: the
// loader's bundle cache (by name hash, looked up several times per request), an object pool's index
// (by address, on every release). The entries sit in one power-of-two table, at most half full, probed
// linearly: a lookup is a multiply and, usually, one line of the table, where a node-based map pays a
// division and a chase to a node elsewhere in the heap. Erase moves the entries after the hole back
// (no tombstones), so lookups never slow down as entries come and go, and once grown the table
// allocates nothing.
//
// Pointers to values last until the next insert, erase or clear. Thread: the owner's.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vantor::Collections {

template <class K, class V>
class FlatMap {
  static_assert(std::is_integral_v<K> || std::is_pointer_v<K>, "keys are integers or pointers");

 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  V* Find(K key) {
    const std::size_t at = PositionOf(key);
    return at == kNone ? nullptr : &slots_[at].value;
  }
  const V* Find(K key) const { return const_cast<FlatMap*>(this)->Find(key); }

  // Stores value under key unless key is present; whether it did.
  bool TryPut(K key, V value) {
    if (PositionOf(key) != kNone) return false;
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    Place(key, std::move(value));
    ++size_;
    return true;
  }

  // Erases key's entry; whether there was one.
  bool Erase(K key) {
    std::size_t hole = PositionOf(key);
    if (hole == kNone) return false;
    // Each entry after the hole, up to the next empty slot, moves back into it unless its home lies
    // after the hole: a lookup starts at the home, so it would never reach the entry there.
    for (std::size_t next = Next(hole); slots_[next].used; next = Next(next)) {
      const std::size_t home = Home(slots_[next].key);
      if (Distance(home, next) >= Distance(hole, next)) {
        slots_[hole] = std::move(slots_[next]);
        hole = next;
      }
    }
    slots_[hole] = Slot{};
    --size_;
    return true;
  }

  void Clear() {
    for (Slot& slot : slots_) slot = Slot{};
    size_ = 0;
  }

  // Calls f(key, value) for every entry, in no particular order; f must not change the map.
  template <class F>
  void ForEach(F&& f) const {
    for (const Slot& slot : slots_) {
      if (slot.used) f(slot.key, slot.value);
    }
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  struct Slot {
    K key{};
    bool used = false;
    V value{};
  };

  static std::uint64_t Bits(K key) {
    if constexpr (std::is_pointer_v<K>) {
      return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    } else {
      return static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<K>>(key));
    }
  }
  std::size_t Home(K key) const {
    // Fibonacci hashing: the high bits of the product spread nearby keys (hashes, aligned addresses)
    // over the table.
    const std::uint64_t mixed = Bits(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> (64 - shift_));
  }
  std::size_t Next(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }
  std::size_t Distance(std::size_t from, std::size_t to) const { return (to - from) & (slots_.size() - 1); }

  std::size_t PositionOf(K key) const {
    if (slots_.empty()) return kNone;
    for (std::size_t at = Home(key);; at = Next(at)) {
      if (!slots_[at].used) return kNone;
      if (slots_[at].key == key) return at;
    }
  }

  void Place(K key, V value) {
    std::size_t at = Home(key);
    while (slots_[at].used) at = Next(at);
    slots_[at] = Slot{key, true, std::move(value)};
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    shift_ = old.empty() ? 4 : shift_ + 1;
    slots_.assign(std::size_t{1} << shift_, Slot{});
    for (Slot& slot : old) {
      if (slot.used) Place(slot.key, std::move(slot.value));
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
  unsigned shift_ = 0;
};

}  // namespace Vantor::Collections
