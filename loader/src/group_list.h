#pragma once
// GroupList: the loader's queue of request groups, highest priority first. A new group goes right
// after the first group of its priority, else before the first group of a lower priority, else at
// the end (the same rule as InsertGroupByPriority), found through an index of the first node of each
// priority, so queueing thousands of groups stays cheap.
//
// A group that goes back to its pool while it still has a node (it finished during the walk) may be
// taken again and queued anew: its old node then becomes an empty slot that the walk drops, so a
// group is never served from two places. Nodes are only erased through Erase (by the walk), so an
// iterator held by the walk stays valid while callbacks queue groups.
//
// Thread: main thread only.

#include <functional>
#include <list>
#include <map>
#include <unordered_map>

#include "loader/bundle_ground_queue.h"

namespace Vantor::Loader::detail {

class GroupList {
 public:
  struct Node {
    BundleGroundQueue* group;  // null: an empty slot
    int priority;
  };
  using Iterator = std::list<Node>::iterator;

  void Insert(BundleGroundQueue* group) {
    if (auto old = where_.find(group); old != where_.end()) old->second->group = nullptr;
    const int priority = group->priority;
    Iterator at;
    if (auto same = first_.find(priority); same != first_.end()) {
      Iterator first = same->second;
      while (first->group == nullptr && std::next(first) != nodes_.end() && std::next(first)->priority == priority) ++first;
      at = nodes_.insert(std::next(first), Node{group, priority});
    } else {
      auto lower = first_.upper_bound(priority);  // keys descend: the first priority below this one
      at = nodes_.insert(lower == first_.end() ? nodes_.end() : lower->second, Node{group, priority});
      first_.emplace(priority, at);
    }
    where_[group] = at;
  }

  Iterator Erase(Iterator it) {
    if (auto first = first_.find(it->priority); first != first_.end() && first->second == it) {
      Iterator next = std::next(it);
      if (next != nodes_.end() && next->priority == it->priority) {
        first->second = next;
      } else {
        first_.erase(first);
      }
    }
    if (it->group) {
      if (auto w = where_.find(it->group); w != where_.end() && w->second == it) where_.erase(w);
    }
    return nodes_.erase(it);
  }

  void Clear() {
    nodes_.clear();
    first_.clear();
    where_.clear();
  }

  Iterator begin() { return nodes_.begin(); }
  Iterator end() { return nodes_.end(); }
  const std::list<Node>& Nodes() const { return nodes_; }

 private:
  std::list<Node> nodes_;
  std::map<int, Iterator, std::greater<int>> first_;
  std::unordered_map<BundleGroundQueue*, Iterator> where_;
};

}  // namespace Vantor::Loader::detail
