/*
 * Maps names to positions with an open-addressing hash table whose slots point into one string
 * holding the text of the stored names. TryEmplace grows the table before it probes, and Find
 * probes only once something is stored, because Probe needs a power-of-two capacity and at least
 * one empty slot to end its loop. Single names can't be removed, so a probe chain has no gaps;
 * Clear drops everything at once.
 */
#include "loader/name_index.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

#include "loader/file_manifest.h"

namespace Vantor::Update {

namespace {

constexpr std::size_t kMinCapacity = 16;

// At most three slots in four in use: linear probing stays short.
std::size_t CapacityFor(std::size_t count) {
  // Eleven names give 11 + 3 + 1 = 15 and fit 16 slots; twelve give 17 and need 32.
  return std::max(kMinCapacity, std::bit_ceil(count + count / 3 + 1));
}

}  // namespace

std::size_t NameIndex::Probe(std::string_view name, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.position == npos) return i;
    if (slot.hash == hash && slot.length == name.size() &&
        NameEqual{}(std::string_view(names_).substr(slot.offset, slot.length), name)) {
      return i;
    }
  }
}

void NameIndex::Rehash(std::size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  const std::size_t mask = capacity - 1;
  for (const Slot& slot : old) {
    if (slot.position == npos) continue;
    // Stored names are distinct, so the first empty slot will do, with no text compared.
    std::size_t i = static_cast<std::size_t>(slot.hash) & mask;
    while (slots_[i].position != npos) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void NameIndex::Reserve(std::size_t count) {
  const std::size_t capacity = CapacityFor(count);
  if (capacity > slots_.size()) Rehash(capacity);
}

std::size_t NameIndex::Find(std::string_view name) const {
  if (size_ == 0) return npos;
  return slots_[Probe(name, NameHash{}(name))].position;
}

std::pair<std::size_t*, bool> NameIndex::TryEmplace(std::string_view name, std::size_t position) {
  // Growing must come first: Rehash would move the slot that the reference below points to.
  // Callers' pointers from earlier calls also end here.
  if (CapacityFor(size_ + 1) > slots_.size()) Rehash(CapacityFor(size_ + 1));
  const std::uint64_t hash = NameHash{}(name);
  Slot& slot = slots_[Probe(name, hash)];
  if (slot.position != npos) return {&slot.position, false};
  constexpr std::size_t kMaxOffset = std::numeric_limits<std::uint32_t>::max();
  // Checked before the slot is written, so a throw leaves no half-filled entry.
  if (name.size() > kMaxOffset - names_.size()) throw std::length_error("bundle index: names too long");
  slot.hash = hash;
  slot.offset = static_cast<std::uint32_t>(names_.size());
  slot.length = static_cast<std::uint32_t>(name.size());
  slot.position = position;
  names_.append(name);
  ++size_;
  return {&slot.position, true};
}

void NameIndex::Clear() {
  slots_ = {};
  names_ = {};
  size_ = 0;
}

}  // namespace Vantor::Update
