#pragma once
// Random lower-case hexadecimal text for the ids and tokens the desktop stand-ins hand out.

#include <cstddef>
#include <string>

namespace javaside::detail {
std::string RandomHex(std::size_t digits);
}  // namespace javaside::detail
