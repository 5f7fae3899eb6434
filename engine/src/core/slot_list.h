#pragma once
// SlotList: the one list shape for engine lists that change while they are walked.
//
// The rule (also in docs/architecture.md): a pass walks the list by index and re-reads Size() at every
// step, so entries added during the pass are visited in the same pass; Remove() leaves an empty slot
// (nullptr) that passes skip; Compact() closes the gaps and is only called when no pass can be running
// (the World calls it when the last hook scope closes). Each element remembers its own slot through the
// member `Slot`, so Remove is O(1).
//
// A pass that must know whether an item left the list before or after its turn records how far it has
// come (Reached); Remove then says which it was. The record lasts until EndWalk.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/assert.h"

namespace engine::detail {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

template <class T, std::uint32_t T::*Slot>
class SlotList {
 public:
  void Add(T* item) {
    VANTOR_ASSERT(item->*Slot == kNoSlot, "SlotList::Add: item is already in the list");
    item->*Slot = static_cast<std::uint32_t>(items_.size());
    items_.push_back(item);
  }
  // True when the item's slot had been reached by the walk under way (its turn has come or passed).
  bool Remove(T* item) {
    const std::uint32_t slot = item->*Slot;
    if (slot == kNoSlot) return false;
    VANTOR_ASSERT(slot < items_.size() && items_[slot] == item, "SlotList::Remove: the item's slot holds another item");
    items_[slot] = nullptr;
    item->*Slot = kNoSlot;
    ++holes_;
    return slot < reached_;
  }
  // The walk under way has come as far as the slot at `index`.
  void Reached(std::size_t index) { reached_ = index + 1; }
  void EndWalk() { reached_ = 0; }
  static bool Contains(const T* item) { return item->*Slot != kNoSlot; }

  std::size_t Size() const { return items_.size(); }
  // Null for a removed entry.
  T* At(std::size_t index) const { return items_[index]; }
  std::size_t LiveCount() const { return items_.size() - holes_; }

  void Compact() {
    if (holes_ == 0) return;
    std::size_t write = 0;
    for (T* item : items_) {
      if (!item) continue;
      item->*Slot = static_cast<std::uint32_t>(write);
      items_[write++] = item;
    }
    items_.resize(write);
    holes_ = 0;
  }

 private:
  std::vector<T*> items_;
  std::size_t holes_ = 0;
  std::size_t reached_ = 0;  // slots below this one have had their turn in the walk under way
};

}  // namespace engine::detail
