#pragma once
// engine::utf8: the one UTF-8 codec of the code base.
//
// Ill-formed input follows the Unicode standard's "maximal subpart" rule: each maximal subpart of an
// ill-formed sequence (the longest prefix that could still begin a well-formed one, or one byte) reads
// as a single U+FFFD. Overlong forms, encoded surrogates and values past U+10FFFF are ill-formed.
//
// Thread: pure functions; any thread.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

constexpr bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
constexpr bool IsScalarValue(char32_t cp) { return cp <= 0x10FFFF && !IsSurrogate(cp); }

struct Decoded {
  char32_t codePoint;  // kReplacement when !valid
  std::size_t length;  // bytes read: the sequence, or the maximal subpart when !valid (at least 1)
  bool valid;
};

// The strict form: the sequence starting at text[pos] (pos < text.size()), reporting bad input.
Decoded Decode(std::string_view text, std::size_t pos);

// The code point at `pos` (advanced past it); U+FFFD for a maximal subpart of bad input.
inline char32_t Next(std::string_view text, std::size_t& pos) {
  const Decoded d = Decode(text, pos);
  pos += d.length;
  return d.codePoint;
}

// Appends `cp` as UTF-8; a surrogate or a value past U+10FFFF appends U+FFFD.
void Append(std::string& out, char32_t cp);

// UTF-8 as UTF-16 units (bad input as U+FFFD) and back (a lone surrogate as U+FFFD).
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

}  // namespace engine::utf8
