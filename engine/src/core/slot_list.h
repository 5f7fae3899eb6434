#pragma once
// SlotList: the one list shape for engine lists that change while they are walked.
//
// The rule (also in docs/architecture.md): a pass walks the list by index and re-reads Size() at every
// step, so entries added during the pass are visited in the same pass; Remove() leaves an empty slot
// (nullptr) that passes skip; Compact() closes the gaps and is only called when no pass can be running
// (the World calls it when the last hook scope closes). Each element remembers its own slot through the
// member `Slot`, so Remove is O(1).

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
  void Remove(T* item) {
    const std::uint32_t slot = item->*Slot;
    if (slot == kNoSlot) return;
    VANTOR_ASSERT(slot < items_.size() && items_[slot] == item, "SlotList::Remove: the item's slot holds another item");
    items_[slot] = nullptr;
    item->*Slot = kNoSlot;
    ++holes_;
  }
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
};

}  // namespace engine::detail
