// The input field's text rules over UTF-8 text, character by character.

#include "ui/input_field_text.h"

#include <cstdint>

#include "engine/core/utf8.h"

namespace engine::input_text {

namespace {

using V = InputField::CharacterValidation;

// The next code point of `text` at `pos` (advanced past it); -1 for bad input, which the field drops.
std::int32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const utf8::Decoded d = utf8::Decode(text, pos);
  // Advances past bad input too; the loops in Validate and Masked rely on this to reach the end of
  // the text.
  pos += d.length;
  return d.valid ? static_cast<std::int32_t>(d.codePoint) : -1;
}

bool IsDigit(std::int32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(std::int32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Each code point above ASCII counts as a letter, so accented and non-Latin names pass, but so do
// symbols outside ASCII.
bool IsLetter(std::int32_t c) { return IsAsciiLetter(c) || c > 0x7F; }

// Whether `c` may follow `sofar` under the validation.
bool Accepts(V validation, std::int32_t c, std::string_view sofar) {
  // The text so far is the accepted output, not the raw input: under Integer "a-5" gives "-5",
  // because the dropped letter leaves the minus in first place.
  switch (validation) {
    case V::None: return true;
    case V::Integer: return IsDigit(c) || (c == '-' && sofar.empty());
    case V::Decimal:
      // A second point is dropped and the digits after it are kept: "1.2.3" becomes "1.23".
      return IsDigit(c) || (c == '-' && sofar.empty()) || (c == '.' && sofar.find('.') == std::string_view::npos);
    case V::Alphanumeric: return IsAsciiLetter(c) || IsDigit(c);
    case V::Name:
      // A space needs a character other than a space before it, so leading and doubled spaces go
      // while one trailing space may stay.
      return IsLetter(c) || c == '\'' || c == '-' || (c == ' ' && !sofar.empty() && sofar.back() != ' ');
    case V::EmailAddress:
      if (c == '@') return sofar.find('@') == std::string_view::npos;
      return IsAsciiLetter(c) || IsDigit(c) || std::string_view("!#$%&'*+-/=?^_`{|}~.").find(static_cast<char>(c)) !=
                                                   std::string_view::npos;
  }
  return true;
}

}  // namespace

std::string Validate(std::string_view text, InputField::CharacterValidation validation, int characterLimit,
                     bool singleLine) {
  std::string out;
  out.reserve(text.size());
  int units = 0;  // UTF-16 units so far
  for (std::size_t pos = 0; pos < text.size();) {
    const std::int32_t c = NextCodePoint(text, pos);
    // Zero or less covers both NUL and the -1 of bad input.
    if (c <= 0 || (singleLine && (c == '\n' || c == '\t'))) continue;
    if (!Accepts(validation, c, out)) continue;
    const int width = c >= 0x10000 ? 2 : 1;
    // Stops and does not skip, so no later, narrower character slips in. With limit 3, two letters
    // and an emoji of two units would make 4, so the text ends after the letters.
    if (characterLimit > 0 && units + width > characterLimit) break;
    units += width;
    utf8::Append(out, static_cast<char32_t>(c));
  }
  return out;
}

std::string Masked(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();)
    if (NextCodePoint(text, pos) > 0) out += '*';
  return out;
}

}  // namespace engine::input_text
