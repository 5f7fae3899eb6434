#pragma once
// SpareNodes<Map>: keeps the nodes of entries erased from a node-based map (std::unordered_map,
// std::map) for its next inserts. A map that fills and empties over and over, as the loader's
// per-request tables do, then stops allocating once warm: every insert would otherwise allocate a
// node, and a long text key a buffer of its own (a kept node's key is assigned, reusing its buffer).
//
// At most `limit` nodes are kept; the rest are freed as usual. A kept node's value is reset to its
// default at once, so nothing it held (an object, a shared pointer) stays alive in the spares.
// Thread: the map's owner's; the spares are guarded by whatever guards the map.

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace Vantor::Collections {

template <class Map>
class SpareNodes {
 public:
  using Node = typename Map::node_type;
  using Key = typename Map::key_type;
  using Mapped = typename Map::mapped_type;

  explicit SpareNodes(std::size_t limit) : limit_(limit) {}

  // The value under key, inserted as Mapped{} when absent.
  Mapped& Slot(Map& map, const Key& key) {
    if (spare_.empty()) return map.try_emplace(key).first->second;
    return Insert(map, key, Mapped{}, /*replace=*/false).position->second;
  }

  // Stores value under key, replacing what was there.
  template <class Value>
  void Put(Map& map, const Key& key, Value&& value) {
    if (spare_.empty()) {
      map.insert_or_assign(key, std::forward<Value>(value));
      return;
    }
    Insert(map, key, std::forward<Value>(value), /*replace=*/true);
  }

  // Inserts key -> value unless key is present; whether it did.
  template <class Value>
  bool TryPut(Map& map, const Key& key, Value&& value) {
    if (spare_.empty()) return map.try_emplace(key, std::forward<Value>(value)).second;
    return Insert(map, key, std::forward<Value>(value), /*replace=*/false).inserted;
  }

  // Erases the entry at it; the entry after it.
  typename Map::iterator Erase(Map& map, typename Map::iterator it) {
    auto next = std::next(it);
    Keep(map.extract(it));
    return next;
  }

  // Erases key's entry; whether there was one.
  bool Erase(Map& map, const Key& key) {
    auto it = map.find(key);
    if (it == map.end()) return false;
    Erase(map, it);
    return true;
  }

  void Clear(Map& map) {
    while (!map.empty() && spare_.size() < limit_) Keep(map.extract(map.begin()));
    map.clear();
  }

  std::size_t Count() const { return spare_.size(); }

 private:
  struct Inserted {
    typename Map::iterator position;
    bool inserted;
  };

  // One lookup: a spare node carries key and value in; when key is already there the node comes
  // back and is kept again (its value moved over first when replacing).
  template <class Value>
  Inserted Insert(Map& map, const Key& key, Value&& value, bool replace) {
    Node node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = key;
    node.mapped() = std::forward<Value>(value);
    auto result = map.insert(std::move(node));
    if (!result.inserted) {
      if (replace) result.position->second = std::move(result.node.mapped());
      Keep(std::move(result.node));
    }
    return {result.position, result.inserted};
  }

  void Keep(Node node) {
    if (spare_.size() >= limit_) return;
    node.mapped() = Mapped{};
    spare_.push_back(std::move(node));
  }

  std::vector<Node> spare_;
  std::size_t limit_;
};

}  // namespace Vantor::Collections
