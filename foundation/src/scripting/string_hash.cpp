#include "foundation/scripting/string_hash.h"

namespace Vantor::Utils {

std::int32_t StringToHash(std::string_view text) noexcept {
  std::uint32_t h = 0x811C9DC5u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

}  // namespace Vantor::Utils
