#pragma once
// Character classes and UTF-8 decoding shared by the fonts and the text layout.
//
// Thread: pure functions; any thread.

#include <cstddef>
#include <string_view>

#include "engine/core/utf8.h"

namespace engine::text_detail {

inline constexpr char32_t kReplacementCharacter = utf8::kReplacement;

// The code point at `pos` (advanced past it); U+FFFD for each maximal subpart of bad input.
inline char32_t DecodeUtf8(std::string_view text, std::size_t& pos) { return utf8::Next(text, pos); }

// East Asian wide and full-width characters: CJK ideographs and symbols, kana, hangul, full-width
// forms, U+3000. Lines may break before and after them.
bool IsWideCharacter(char32_t ch);
// Characters that separate words and hang at the end of a wrapped line: space and U+3000.
constexpr bool IsSpaceCharacter(char32_t ch) { return ch == U' ' || ch == 0x3000; }
// C0 and C1 controls and DEL: they draw nothing and take no room.
constexpr bool IsControlCharacter(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch < 0xA0); }

}  // namespace engine::text_detail
