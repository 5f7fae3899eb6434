#pragma once
// EmojiDecoder (a global script class): the one place that recognises emoji in a UTF-16 string.
//
// - EncodeEmoji: each emoji of the picture tables (code1 one unit, code2 two, code4 four, tried in
//   that order at every index) becomes a picture code, U+2259 + four lower-case hex digits per unit +
//   U+2259; any other emoji (IS_EMOJI > 0) becomes "*"; everything else is copied.
// - IS_EMOJI: the emoji test, a wider set than the tables (U+2602 has no picture) and not a superset
//   either (U+24C2 has a picture but is no emoji to the test). A high surrogate counts as a two-unit
//   emoji only when a low surrogate follows, so a broken pair never swallows the next character.
// - The tables are constant ranges searched by halves; the instance holds no state, so every
//   instance answers alike. `instance` is made on first read (again after a script cleared it).
// Scripts pass UTF-8, converted at the edge (one lone surrogate cannot cross it).
// Thread: any (pure functions).

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::View {

class EmojiDecoder {
 public:
  static constexpr char16_t CHAR = u'\u2259';

  static std::shared_ptr<EmojiDecoder>& instance();

  std::u16string EncodeEmoji(std::u16string_view org) const;
  static bool ContainsEmoji(std::u16string_view s);
  static std::u16string FinalFormatEmoji(std::u16string_view s);
  static int IS_EMOJI(std::u16string_view s, std::size_t index);

  static bool FindCode1(std::u16string_view s, std::size_t index);
  static bool FindCode2(std::u16string_view s, std::size_t index);
  static bool FindCode4(std::u16string_view s, std::size_t index);
  // The lower-case hex digits of `length` units from startIndex (clamped to the string).
  static std::string EncodeName(std::u16string_view s, std::size_t startIndex, std::size_t length);

  // The picture tables spelled out, in ascending order.
  static std::vector<char16_t> code1();
  static std::vector<std::array<char16_t, 2>> code2();
  static std::vector<std::array<char16_t, 4>> code4();
};

}  // namespace Vantor::View
