#pragma once
// StringToHash: the 32-bit name hash that keys bundles, assets, requests and object templates in
// memory (scripts reach it as LuaHelper.StringToHash). FNV-1a over the UTF-8 bytes
// of the text, returned as a signed 32-bit value. The values key in-memory tables only and are never
// stored, so any stable hash would do; this one is fixed so that tests can pin values.
//
// Thread: a pure function; any thread.

#include <cstdint>
#include <string_view>

namespace Vantor::Utils {

std::int32_t StringToHash(std::string_view text) noexcept;

}  // namespace Vantor::Utils
