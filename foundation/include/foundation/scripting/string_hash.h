#pragma once
// StringToHash: the 32-bit name hash that keys bundles, assets, requests and object templates in
// memory (scripts reach it as LuaHelper.StringToHash): the engine's engine::StringToHash
// (engine/core/string_hash.h), the one the Animator's state hashes use. The values key in-memory
// tables only and are never stored, so any stable hash would do; this one is fixed so that tests can
// pin values.
//
// Thread: a pure function; any thread.

#include <cstdint>
#include <string_view>

namespace Vantor::Utils {

std::int32_t StringToHash(std::string_view text) noexcept;

}  // namespace Vantor::Utils
