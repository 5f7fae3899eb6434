// The input field's text rules over UTF-8 text, character by character.

#include "ui/input_field_text.h"

#include <cstdint>

namespace engine::input_text {

namespace {

using V = InputField::CharacterValidation;

// The next code point of `text` at `pos` (advanced past it); -1 for a byte that starts no valid
// sequence (advanced by one).
std::int32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || pos + static_cast<std::size_t>(length) > text.size()) {
    ++pos;
    return -1;
  }
  std::int32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return -1;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  constexpr std::int32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return -1;
  }
  pos += static_cast<std::size_t>(length);
  return cp;
}

bool IsDigit(std::int32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(std::int32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsLetter(std::int32_t c) { return IsAsciiLetter(c) || c > 0x7F; }

// Whether `c` may follow `sofar` under the validation.
bool Accepts(V validation, std::int32_t c, std::string_view sofar) {
  switch (validation) {
    case V::None: return true;
    case V::Integer: return IsDigit(c) || (c == '-' && sofar.empty());
    case V::Decimal:
      return IsDigit(c) || (c == '-' && sofar.empty()) || (c == '.' && sofar.find('.') == std::string_view::npos);
    case V::Alphanumeric: return IsAsciiLetter(c) || IsDigit(c);
    case V::Name:
      return IsLetter(c) || c == '\'' || c == '-' || (c == ' ' && !sofar.empty() && sofar.back() != ' ');
    case V::EmailAddress:
      if (c == '@') return sofar.find('@') == std::string_view::npos;
      return IsAsciiLetter(c) || IsDigit(c) || std::string_view("!#$%&'*+-/=?^_`{|}~.").find(static_cast<char>(c)) !=
                                                   std::string_view::npos;
  }
  return true;
}

void AppendUtf8(std::string& out, std::int32_t cp) {
  const auto u = static_cast<std::uint32_t>(cp);
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

std::string Validate(std::string_view text, InputField::CharacterValidation validation, int characterLimit,
                     bool singleLine) {
  std::string out;
  out.reserve(text.size());
  int units = 0;  // UTF-16 units so far
  for (std::size_t pos = 0; pos < text.size();) {
    const std::int32_t c = NextCodePoint(text, pos);
    if (c <= 0 || (singleLine && (c == '\n' || c == '\t'))) continue;
    if (!Accepts(validation, c, out)) continue;
    const int width = c >= 0x10000 ? 2 : 1;
    if (characterLimit > 0 && units + width > characterLimit) break;
    units += width;
    AppendUtf8(out, c);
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
