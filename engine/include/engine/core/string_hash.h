#pragma once
// StringToHash: the engine's 32-bit name hash (Animator state hashes, and the keys foundation's
// Utils::StringToHash gives bundles, assets and templates). FNV-1a over the UTF-8 bytes of the text,
// returned as a signed 32-bit value; fixed so that tests can pin values.
//
// Thread: a pure function; any thread.

#include <cstdint>
#include <string_view>

namespace engine {

constexpr std::int32_t StringToHash(std::string_view text) noexcept {
  std::uint32_t h = 0x811C9DC5u;
  for (const char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

}  // namespace engine
