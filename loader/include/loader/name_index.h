#pragma once
// NameIndex: bundle names to their places in the bundle index's entry list, case-insensitively (ASCII,
// ordinal: NameHash and NameEqual). Open addressing over a power-of-two table, the names copied into one
// buffer: an index of 20,000 names is three allocations, not two per name, and a lookup reads one slot
// and one name instead of following a chain of nodes.
//
// A name is kept as it was when it went in: renaming an entry later does not move it in the index.
//
// Thread: main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantor::Update {

class NameIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Room for `count` names without growing again.
  void Reserve(std::size_t count);
  // The place kept for the name, or npos.
  std::size_t Find(std::string_view name) const;
  // The name's place, which the caller may change, and true when the name went in now with `position`;
  // for a name already there, its place and false. The pointer lasts until the next TryEmplace or Reserve.
  std::pair<std::size_t*, bool> TryEmplace(std::string_view name, std::size_t position);
  // Empty, its memory given back.
  void Clear();
  std::size_t Size() const { return size_; }

 private:
  struct Slot {
    std::uint64_t hash = 0;
    std::uint32_t offset = 0;  // of the name in names_
    std::uint32_t length = 0;
    std::size_t position = npos;  // npos: a free slot
  };
  // The slot holding the name, or the free slot where it would go.
  std::size_t Probe(std::string_view name, std::uint64_t hash) const;
  void Rehash(std::size_t capacity);

  std::vector<Slot> slots_;  // empty, or a power of two long
  std::string names_;
  std::size_t size_ = 0;
};

}  // namespace Vantor::Update
