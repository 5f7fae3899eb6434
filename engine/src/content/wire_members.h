#pragma once
// Sets a registered class's members straight from a stored value map in its wire form (content_wire.h),
// the way SetMembers does from a Variant map, with the same conversions and the same error texts
// (core/member_frame_rules.h), but
// with no value tree in between: texts are read in place, a map handed to a class parameter is built
// into a new instance member by member, and each class's names are resolved to setters once per
// position in its maps (a list of 20,000 entries of one class looks its five names up five times).
//
// The bytes must have been checked with SkipContentValue: reads here still never pass their end, but a
// malformed value is not reported as precisely.
//
// Thread: main thread only (references resolve to loaded assets).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "asset_links.h"
#include "engine/core/type_registry.h"

namespace engine::content_detail {

class WireMembers {
 public:
  // `bytes` hold checked values; `base` is their offset in `source`, for errors.
  WireMembers(std::span<const std::uint8_t> bytes, std::string_view source, std::uint64_t base, AssetLinks& links);

  // Sets every entry of the map at `at` on `self` (an instance of cls), in stored order. While an
  // entry is set, `current` (when given) names it, so the caller can say which field failed.
  void SetMembers(const ClassInfo& cls, void* self, std::size_t at, std::string_view* current = nullptr);

 private:
  friend class WireFrame;
  struct ClassSetters {
    const ClassInfo* cls;
    std::vector<std::pair<std::string_view, const PropertyInfo*>> byPosition;
  };
  struct ListCursor {
    std::size_t list;
    std::size_t count;
    std::size_t next;  // the element index `at` points to
    std::size_t at;
  };

  const PropertyInfo& Setter(const ClassInfo& cls, std::size_t position, std::string_view name);
  // Byte position just past the value at `at`.
  std::size_t End(std::size_t at) const;
  std::size_t Element(std::size_t list, std::size_t k);
  // Called as an element is let go: drops the cursors of lists inside it and, when it was its list's
  // last, notes where the list ends.
  void ReleaseElement(std::size_t element);
  std::uint32_t U32At(std::size_t at) const;
  // The asset a reference at `at` names (null when it resolves to nothing), resolved once.
  Object* Resolved(std::size_t at);

  std::span<const std::uint8_t> bytes_;
  std::string_view source_;
  std::uint64_t base_;
  AssetLinks& links_;
  std::vector<ClassSetters> setters_;
  std::vector<ListCursor> cursors_;
  std::vector<std::size_t> elements_;  // positions of the list elements handed out, a stack
  std::vector<std::shared_ptr<void>> keep_;  // instances made for by-reference parameters
  std::vector<std::pair<std::size_t, Ref<Object>>> resolved_;
  // Where the map walked last and the list read to its last element end: asked for right after, when
  // the walk moves past them, and not walked a second time.
  std::pair<std::size_t, std::size_t> lastMap_{static_cast<std::size_t>(-1), 0};
  std::pair<std::size_t, std::size_t> lastList_{static_cast<std::size_t>(-1), 0};
};

}  // namespace engine::content_detail
