#pragma once
// SafeDictionary<K, V>: a hash map shared between worker threads and the main thread.
//
// Every operation holds the dictionary's own mutex (each holds it for a few hash steps, too short for
// a reader-writer lock to pay for itself). Nothing hands out a reference into the map: Keys, Values
// and Snapshot return copies, so a caller never reads the map while another thread writes it. No
// callback runs under the lock, and no other lock is taken inside, so the lock orders with nothing
// else. Failures (duplicate key on Add, missing key on At) are raised after the lock is released. The
// entries are a SmallMap: the loader's groups put and take one request per load, and a table of a few
// entries is then a short scan with no node to allocate or follow.
// Thread: any.

#include <cstddef>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "foundation/collections/collection_errors.h"
#include "foundation/collections/small_map.h"

namespace Vantor::Collections {

template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class SafeDictionary {
 public:
  using Pair = std::pair<K, V>;

  SafeDictionary() = default;
  SafeDictionary(const SafeDictionary&) = delete;
  SafeDictionary& operator=(const SafeDictionary&) = delete;

  // Throws DuplicateKeyError when key is present.
  void Add(const K& key, V value) {
    bool added;
    {
      std::lock_guard lock(mutex_);
      added = d_.TryPut(key, std::move(value));
    }
    if (!added) throw DuplicateKeyError("SafeDictionary: an item with the same key has already been added.");
  }
  void Add(Pair pair) { Add(pair.first, std::move(pair.second)); }

  // Adds or replaces (the indexer's set).
  void Set(const K& key, V value) {
    std::lock_guard lock(mutex_);
    d_.Put(key, std::move(value));
  }

  // A copy of key's value (the indexer's get). Throws KeyNotFoundError when key is absent.
  V At(const K& key) const {
    {
      std::lock_guard lock(mutex_);
      if (const V* found = d_.Find(key)) return *found;
    }
    throw KeyNotFoundError("SafeDictionary: the given key was not present in the dictionary.");
  }

  bool TryGetValue(const K& key, V& value) const {
    std::lock_guard lock(mutex_);
    const V* found = d_.Find(key);
    if (!found) return false;
    value = *found;
    return true;
  }

  bool Remove(const K& key) {
    std::lock_guard lock(mutex_);
    return d_.Erase(key);
  }
  // Removes key only while it holds an equal value.
  bool Remove(const Pair& pair) {
    std::lock_guard lock(mutex_);
    const V* found = d_.Find(pair.first);
    if (!found || !(*found == pair.second)) return false;
    return d_.Erase(pair.first);
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    d_.Clear();
  }

  bool ContainsKey(const K& key) const {
    std::lock_guard lock(mutex_);
    return d_.Find(key) != nullptr;
  }
  bool Contains(const Pair& pair) const {
    std::lock_guard lock(mutex_);
    const V* found = d_.Find(pair.first);
    return found && *found == pair.second;
  }
  int Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(d_.size());
  }
  static constexpr bool IsReadOnly() noexcept { return false; }

  // Copies taken under the lock.
  std::vector<K> Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<K> keys;
    keys.reserve(d_.size());
    for (const auto& entry : d_.Entries()) keys.push_back(entry.key);
    return keys;
  }
  std::vector<V> Values() const {
    std::lock_guard lock(mutex_);
    std::vector<V> values;
    values.reserve(d_.size());
    for (const auto& entry : d_.Entries()) values.push_back(entry.value);
    return values;
  }
  // Every pair, for enumeration.
  std::vector<Pair> Snapshot() const {
    std::lock_guard lock(mutex_);
    std::vector<Pair> pairs;
    pairs.reserve(d_.size());
    for (const auto& entry : d_.Entries()) pairs.emplace_back(entry.key, entry.value);
    return pairs;
  }

  // Copies every pair into array from arrayIndex. Throws std::out_of_range (nothing copied) when they
  // do not fit.
  void CopyTo(std::span<Pair> array, std::size_t arrayIndex) const {
    {
      std::lock_guard lock(mutex_);
      if (arrayIndex <= array.size() && d_.size() <= array.size() - arrayIndex) {
        std::size_t at = arrayIndex;
        for (const auto& entry : d_.Entries()) array[at++] = Pair(entry.key, entry.value);
        return;
      }
    }
    throw std::out_of_range("SafeDictionary.CopyTo: the destination array is too small.");
  }

 private:
  mutable std::mutex mutex_;
  SmallMap<K, V, Hash, KeyEqual> d_;
};

}  // namespace Vantor::Collections
