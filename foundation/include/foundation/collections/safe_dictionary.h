#pragma once
// SafeDictionary<K, V>: a hash map shared between worker threads and the main thread.
//
// Every operation holds the dictionary's own mutex (each holds it for a few hash steps, too short for
// a reader-writer lock to pay for itself). Nothing hands out a reference into the map: Keys, Values
// and Snapshot return copies, so a caller never reads the map while another thread writes it. No
// callback runs under the lock, and no other lock is taken inside, so the lock orders with nothing
// else. Failures (duplicate key on Add, missing key on At) are raised after the lock is released. A few
// nodes of removed entries are kept for later inserts: the loader's groups put and take one request
// per load.
// Thread: any.

#include <cstddef>
#include <mutex>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/collections/collection_errors.h"
#include "foundation/collections/spare_nodes.h"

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
      added = spare_.TryPut(d_, key, std::move(value));
    }
    if (!added) throw DuplicateKeyError("SafeDictionary: an item with the same key has already been added.");
  }
  void Add(Pair pair) { Add(pair.first, std::move(pair.second)); }

  // Adds or replaces (the indexer's set).
  void Set(const K& key, V value) {
    std::lock_guard lock(mutex_);
    spare_.Put(d_, key, std::move(value));
  }

  // A copy of key's value (the indexer's get). Throws KeyNotFoundError when key is absent.
  V At(const K& key) const {
    {
      std::lock_guard lock(mutex_);
      auto found = d_.find(key);
      if (found != d_.end()) return found->second;
    }
    throw KeyNotFoundError("SafeDictionary: the given key was not present in the dictionary.");
  }

  bool TryGetValue(const K& key, V& value) const {
    std::lock_guard lock(mutex_);
    auto found = d_.find(key);
    if (found == d_.end()) return false;
    value = found->second;
    return true;
  }

  bool Remove(const K& key) {
    std::lock_guard lock(mutex_);
    return spare_.Erase(d_, key);
  }
  // Removes key only while it holds an equal value.
  bool Remove(const Pair& pair) {
    std::lock_guard lock(mutex_);
    auto found = d_.find(pair.first);
    if (found == d_.end() || !(found->second == pair.second)) return false;
    spare_.Erase(d_, found);
    return true;
  }

  void Clear() {
    std::lock_guard lock(mutex_);
    spare_.Clear(d_);
  }

  bool ContainsKey(const K& key) const {
    std::lock_guard lock(mutex_);
    return d_.find(key) != d_.end();
  }
  bool Contains(const Pair& pair) const {
    std::lock_guard lock(mutex_);
    auto found = d_.find(pair.first);
    return found != d_.end() && found->second == pair.second;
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
    for (const auto& entry : d_) keys.push_back(entry.first);
    return keys;
  }
  std::vector<V> Values() const {
    std::lock_guard lock(mutex_);
    std::vector<V> values;
    values.reserve(d_.size());
    for (const auto& entry : d_) values.push_back(entry.second);
    return values;
  }
  // Every pair, for enumeration.
  std::vector<Pair> Snapshot() const {
    std::lock_guard lock(mutex_);
    return std::vector<Pair>(d_.begin(), d_.end());
  }

  // Copies every pair into array from arrayIndex. Throws std::out_of_range (nothing copied) when they
  // do not fit.
  void CopyTo(std::span<Pair> array, std::size_t arrayIndex) const {
    {
      std::lock_guard lock(mutex_);
      if (arrayIndex <= array.size() && d_.size() <= array.size() - arrayIndex) {
        std::size_t at = arrayIndex;
        for (const auto& entry : d_) array[at++] = Pair(entry.first, entry.second);
        return;
      }
    }
    throw std::out_of_range("SafeDictionary.CopyTo: the destination array is too small.");
  }

 private:
  mutable std::mutex mutex_;
  using Map = std::unordered_map<K, V, Hash, KeyEqual>;
  Map d_;
  SpareNodes<Map> spare_{4};
};

}  // namespace Vantor::Collections
