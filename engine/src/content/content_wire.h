#pragma once
// The value tree's wire form as positions in its bytes: the tags, and a walk that checks one value
// exactly as decoding does (same errors) without building anything. Readers that take a payload's
// values straight into their own types check it with this once and then read it in place.

#include <cstddef>
#include <cstdint>
#include <span>

#include "byte_reader.h"

namespace engine::content_detail {

// ORDER ValueTag: stored in bundle files.
enum ValueTag : std::uint8_t {
  kTagNull = 0,
  kTagFalse = 1,
  kTagTrue = 2,
  kTagInt = 3,
  kTagFloat = 4,
  kTagText = 5,
  kTagBytes = 6,
  kTagList = 7,
  kTagMap = 8,
  kTagAssetRef = 9,
};

// Reads past one value at `depth`, checking tags, lengths, nesting and asset type tags. Throws
// ContentError.
void SkipContentValue(ByteReader& r, int depth);

// The position just past the value at `at` in bytes already checked with SkipContentValue. No error
// texts, no depth count: only the end of the bytes bounds it (a value cut there ends there).
std::size_t CheckedValueEnd(std::span<const std::uint8_t> bytes, std::size_t at);

}  // namespace engine::content_detail
