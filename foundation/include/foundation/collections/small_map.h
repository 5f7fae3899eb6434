#pragma once
// SmallMap<K, V>: a map for tables that usually hold a few entries but may grow (a load's waiting
// requests, a bundle's assets, a group's requests in flight). The entries sit in one vector with
// their hashes beside them: up to kLinearLimit entries a lookup compares hashes in order, with no
// node to follow; above it an index from those hashes to positions is kept as well. A node-based map
// pays a division and a pointer chase per lookup and a node per insert, which is most of what such a
// table costs.
//
// Erasing moves the last entry into the hole, so the order of entries is unspecified. An erased
// entry's value is reset at once (nothing it held stays alive); its key keeps its storage for the
// next insert, so a long text key reuses its buffer. Clear keeps a few such slots.
//
// Pointers to values, and Entries(), last until the next insert, erase or clear; so a value handed to
// Put or TryPut must not be one of this map's own.
// Thread: the owner's.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vantor::Collections {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class SmallMap {
 public:
  static constexpr std::size_t kLinearLimit = 8;

  struct Entry {
    std::size_t hash = 0;
    K key{};
    V value{};
  };

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // The live entries (read only: a changed key would be lost to lookups).
  std::span<const Entry> Entries() const { return {entries_.data(), size_}; }

  V* Find(const K& key) { return Find(key, Hash{}(key)); }
  const V* Find(const K& key) const { return Find(key, Hash{}(key)); }

  // The value under key, inserted as V{} when absent, and whether it was inserted.
  std::pair<V*, bool> TryEmplace(const K& key) { return TryEmplace(key, Hash{}(key)); }
  V& Slot(const K& key) { return *TryEmplace(key).first; }

  // Stores value under key, replacing what was there.
  template <class Value>
  void Put(const K& key, Value&& value) {
    Put(key, std::forward<Value>(value), Hash{}(key));
  }
  // Stores value under key unless key is present; whether it did.
  template <class Value>
  bool TryPut(const K& key, Value&& value) {
    auto [slot, inserted] = TryEmplace(key);
    if (inserted) *slot = std::forward<Value>(value);
    return inserted;
  }

  bool Erase(const K& key) { return Erase(key, Hash{}(key)); }
  // Moves key's value into out and erases the entry; false (out untouched) when key is absent.
  bool Take(const K& key, V& out) { return Take(key, out, Hash{}(key)); }

  // The same with the key's hash given (it must be Hash{}(key)): a caller that looks one key up in
  // several tables, or in one table several times, hashes it once.
  V* Find(const K& key, std::size_t hash) {
    const std::size_t at = PositionOf(key, hash);
    return at == kNone ? nullptr : &entries_[at].value;
  }
  const V* Find(const K& key, std::size_t hash) const {
    const std::size_t at = PositionOf(key, hash);
    return at == kNone ? nullptr : &entries_[at].value;
  }
  std::pair<V*, bool> TryEmplace(const K& key, std::size_t hash) {
    if (const std::size_t at = PositionOf(key, hash); at != kNone) return {&entries_[at].value, false};
    return {&Append(key, hash), true};
  }
  V& Slot(const K& key, std::size_t hash) { return *TryEmplace(key, hash).first; }
  template <class Value>
  void Put(const K& key, Value&& value, std::size_t hash) {
    *TryEmplace(key, hash).first = std::forward<Value>(value);
  }
  bool Erase(const K& key, std::size_t hash) {
    const std::size_t at = PositionOf(key, hash);
    if (at == kNone) return false;
    EraseAt(at);
    return true;
  }
  bool Take(const K& key, V& out, std::size_t hash) {
    const std::size_t at = PositionOf(key, hash);
    if (at == kNone) return false;
    out = std::move(entries_[at].value);
    EraseAt(at);
    return true;
  }

  void Clear() {
    for (std::size_t i = 0; i < size_; ++i) entries_[i].value = V{};
    size_ = 0;
    index_.reset();
    if (entries_.size() > kKeptAfterClear) entries_.resize(kKeptAfterClear);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::size_t kKeptAfterClear = 2 * kLinearLimit;

  std::size_t PositionOf(const K& key, std::size_t hash) const {
    if (index_) {
      for (auto [it, end] = index_->equal_range(hash); it != end; ++it) {
        if (KeyEqual{}(entries_[it->second].key, key)) return it->second;
      }
      return kNone;
    }
    for (std::size_t i = 0; i < size_; ++i) {
      if (entries_[i].hash == hash && KeyEqual{}(entries_[i].key, key)) return i;
    }
    return kNone;
  }

  // The entry counts once everything that can throw has been done, so a failed insert leaves the map
  // as it was.
  V& Append(const K& key, std::size_t hash) {
    if (size_ == entries_.size()) entries_.emplace_back();
    Entry& entry = entries_[size_];
    entry.hash = hash;
    entry.key = key;  // a kept slot's key reuses its storage
    if (index_) {
      index_->emplace(hash, size_);
    } else if (size_ + 1 > kLinearLimit) {
      auto index = std::make_unique<Index>();
      index->reserve(2 * (size_ + 1));
      for (std::size_t i = 0; i <= size_; ++i) index->emplace(entries_[i].hash, i);
      index_ = std::move(index);
    }
    ++size_;
    return entry.value;
  }

  void EraseAt(std::size_t at) {
    const std::size_t last = size_ - 1;
    if (index_) index_->erase(IndexSlot(entries_[at].hash, at));
    if (at != last) {
      if (index_) IndexSlot(entries_[last].hash, last)->second = at;
      std::swap(entries_[at].key, entries_[last].key);
      entries_[at].hash = entries_[last].hash;
      entries_[at].value = std::move(entries_[last].value);
    }
    entries_[last].value = V{};
    --size_;
    // Back to the linear lookups only well below the limit, so a table that hovers at the limit does
    // not build its index again and again.
    if (index_ && size_ <= kLinearLimit / 2) index_.reset();
  }

  // Stored hash -> positions: made when the table outgrows kLinearLimit, dropped at half of it (held
  // apart, so that the many small tables stay small). Keyed by the hash each entry already carries,
  // so a lookup hashes its key once and the index holds no copy of it.
  using Index = std::unordered_multimap<std::size_t, std::size_t>;

  // The index's record of the entry at position `at`.
  typename Index::iterator IndexSlot(std::size_t hash, std::size_t at) {
    auto it = index_->equal_range(hash).first;  // the entry is there: no end to check
    while (it->second != at) ++it;
    return it;
  }

  std::vector<Entry> entries_;  // [0, size_) live; the rest are kept slots
  std::size_t size_ = 0;
  std::unique_ptr<Index> index_;
};

}  // namespace Vantor::Collections
