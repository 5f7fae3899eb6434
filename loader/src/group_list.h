#pragma once
// GroupList: the loader's queue of request groups, highest priority first. A new group goes right
// after the first group of its priority, else before the first group of a lower priority, else at
// the end (the same rule as InsertGroupByPriority), found through an index of the first node of each
// priority, so queueing thousands of groups stays cheap.
//
// A group that goes back to its pool while it still has a node (it finished during the walk) may be
// taken again and queued anew: each insertion gives the group a new ticket, so its old node no longer
// matches and reads as an empty slot that the walk drops; a group is never served from two places.
//
// A single request's group (ResourcesLoader::LoadAsset: one request, no callbacks) is its node alone:
// the node holds the request until the walk takes it, and then stays, as an emptied group would, until
// the walk erases it. So a queue of thousands of single loads holds no group objects, whose state
// would be written at the call and read back cold at the request's turn, yet keeps the same order.
// A request disposed while it waits is not served (its handle reads null).
//
// Nodes are only erased through Erase (by the walk), so an iterator held by the walk stays valid while
// callbacks queue groups. Erased nodes are kept for reuse.
//
// Thread: main thread only.

#include <cstdint>
#include <functional>
#include <list>
#include <map>

#include "loader/bundle_ground_queue.h"
#include "loader/c_request.h"

namespace Vantor::Loader::detail {

class GroupList {
 public:
  struct Node {
    BundleGroundQueue* group;  // null for a single request's node
    RequestHandle request;     // a single request, until the walk takes it
    std::uint64_t ticket;
    int priority;
    // The group this node still queues, or null (an empty slot, or a single request's node).
    BundleGroundQueue* Live() const { return group && group->queueTicket == ticket ? group : nullptr; }
    // The single request this node still holds, now taken from it; null when there is none.
    CRequest* TakeRequest() {
      CRequest* req = request.Get();
      request = RequestHandle();
      return req;
    }
    // Whether this node still has a request to give (a group's waiting ones, or its single one).
    bool Waiting() const {
      if (group) return Live() && group->Count() > 0;
      return request.Get() != nullptr;
    }
    // Still in its place for the insertion rule: a group's current node, or any single request's node
    // (emptied or not) until the walk erases it.
    bool Placed() const { return group ? Live() != nullptr : true; }
  };
  using Iterator = std::list<Node>::iterator;

  void Insert(BundleGroundQueue* group) {
    group->queueTicket = ++lastTicket_;
    InsertNode(Node{group, RequestHandle(), lastTicket_, group->priority});
  }
  void Insert(CRequest* req) { InsertNode(Node{nullptr, RequestHandle(req), 0, req->priority}); }

  Iterator Erase(Iterator it) {
    if (auto first = first_.find(it->priority); first != first_.end() && first->second == it) {
      Iterator next = std::next(it);
      if (next != nodes_.end() && next->priority == it->priority) {
        first->second = next;
      } else {
        first_.erase(first);
      }
    }
    Iterator next = std::next(it);
    spare_.splice(spare_.end(), nodes_, it);
    return next;
  }

  void Clear() {
    spare_.splice(spare_.end(), nodes_);
    first_.clear();
  }

  Iterator begin() { return nodes_.begin(); }
  Iterator end() { return nodes_.end(); }
  const std::list<Node>& Nodes() const { return nodes_; }

 private:
  void InsertNode(const Node& node) {
    const int priority = node.priority;
    if (auto same = first_.find(priority); same != first_.end()) {
      Iterator first = same->second;
      while (!first->Placed() && std::next(first) != nodes_.end() && std::next(first)->priority == priority) ++first;
      Place(std::next(first), node);
    } else {
      auto lower = first_.upper_bound(priority);  // keys descend: the first priority below this one
      first_.emplace(priority, Place(lower == first_.end() ? nodes_.end() : lower->second, node));
    }
  }

  Iterator Place(Iterator before, const Node& node) {
    if (spare_.empty()) return nodes_.insert(before, node);
    Iterator placed = spare_.begin();  // splicing keeps the iterator valid, now inside nodes_
    nodes_.splice(before, spare_, placed);
    *placed = node;
    return placed;
  }

  std::list<Node> nodes_;
  std::list<Node> spare_;  // erased nodes, moved back in by Place
  std::map<int, Iterator, std::greater<int>> first_;
  std::uint64_t lastTicket_ = 0;
};

}  // namespace Vantor::Loader::detail
