#pragma once
// StringToHash: the engine's 32-bit name hash (Animator state hashes, and the keys foundation's
// Utils::StringToHash gives bundles, assets and templates): the word hash of the UTF-8 bytes of the
// text (word_hash.h), its two halves folded into one, returned as a signed 32-bit value. The values key
// in-memory tables only; they are fixed so that tests can pin them.
//
// Thread: a pure function; any thread.

#include <cstdint>
#include <string_view>

#include "engine/core/word_hash.h"

namespace engine {

inline std::int32_t StringToHash(std::string_view text) noexcept {
  const std::uint64_t h = HashWords(text);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(h ^ (h >> 32)));
}

}  // namespace engine
