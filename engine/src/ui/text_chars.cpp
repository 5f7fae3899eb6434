#include "text_chars.h"

namespace engine::text_detail {

bool IsWideCharacter(char32_t ch) {
  struct Range {
    char32_t first, last;
  };
  // East Asian Width W and F, by block (UAX #11), coarse where blocks are all wide.
  static constexpr Range kWide[] = {
      {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
      {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},   {0xAC00, 0xD7A3},
      {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60},
      {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD},
  };
  if (ch < kWide[0].first) return false;
  for (const Range& r : kWide) {
    if (ch < r.first) return false;
    if (ch <= r.last) return true;
  }
  return false;
}

}  // namespace engine::text_detail
