#pragma once
// GUtility: two hash helpers that only scripts call (global namespace, static). Any thread.

#include <cstdint>
#include <string>
#include <string_view>

class GUtility {
 public:
  GUtility() = delete;

  // 32-bit FNV-1a over the UTF-16 code units of str (one step per unit), top bit cleared: 0 to 2^31-1.
  // An empty text gives 0x011C9DC5.
  static std::int32_t HashString(std::string_view str);
  // The lower-case MD5 text of input's ASCII bytes; each UTF-16 unit outside ASCII counts as '?'.
  static std::string Md5Sum(std::string_view input);
};
