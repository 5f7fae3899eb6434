// EmojiDecoder: the picture tables and the emoji test as sorted, inclusive ranges of code points,
// searched by halves; the list forms (code1, code2, code4) are spelled out from them on request.

#include "view/text/emoji_decoder.h"

#include <algorithm>
#include <span>

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "utf16.h"

namespace Vantor::View {

namespace {

// A single code point has first equal to last. Ranges within a table must not overlap, because
// InRanges examines just one candidate.
struct Range {
  char32_t first;
  char32_t last;
};

// ORDER ascending: every table below is searched by halves.
constexpr Range kCode1[] = {
    {0x00A9, 0x00A9}, {0x00AE, 0x00AE}, {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
    {0x2139, 0x2139}, {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x231B}, {0x23E9, 0x23EC},
    {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x24C2, 0x24C2}, {0x25AA, 0x25AB}, {0x25B6, 0x25B6},
    {0x25C0, 0x25C0}, {0x25FB, 0x25FE}, {0x2600, 0x2601}, {0x260E, 0x260E}, {0x2611, 0x2611},
    {0x2614, 0x2615}, {0x261D, 0x261D}, {0x263A, 0x263A}, {0x2648, 0x2653}, {0x2660, 0x2660},
    {0x2663, 0x2663}, {0x2665, 0x2666}, {0x2668, 0x2668}, {0x267B, 0x267B}, {0x267F, 0x267F},
    {0x2693, 0x2693}, {0x26A0, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5},
    {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2702, 0x2702}, {0x2705, 0x2705}, {0x2708, 0x270C},
    {0x270F, 0x270F}, {0x2712, 0x2712}, {0x2714, 0x2714}, {0x2716, 0x2716}, {0x2728, 0x2728},
    {0x2733, 0x2734}, {0x2744, 0x2744}, {0x2747, 0x2747}, {0x274C, 0x274C}, {0x274E, 0x274E},
    {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2764, 0x2764}, {0x2795, 0x2797}, {0x27A1, 0x27A1},
    {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2934, 0x2935}, {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C},
    {0x2B50, 0x2B50}, {0x2B55, 0x2B55}, {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297},
    {0x3299, 0x3299},
};

// The keycaps' bases ("#", "0" to "9"), each followed by U+20E3.
constexpr Range kKeycapBases[] = {{u'#', u'#'}, {u'0', u'9'}};
// The combining keycap follows its base, so "1" with a keycap is two units: 0x0031, 0x20E3.
constexpr char16_t kKeycap = 0x20E3;

// The two-unit pictures past the keycaps: code points written as surrogate pairs.
constexpr Range kCode2Pairs[] = {
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F170, 0x1F171}, {0x1F17E, 0x1F17F}, {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A}, {0x1F201, 0x1F202}, {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F}, {0x1F232, 0x1F23A},
    {0x1F250, 0x1F251}, {0x1F300, 0x1F320}, {0x1F330, 0x1F335}, {0x1F337, 0x1F37C}, {0x1F380, 0x1F393},
    {0x1F3A0, 0x1F3C4}, {0x1F3C6, 0x1F3CA}, {0x1F3E0, 0x1F3F0}, {0x1F400, 0x1F43E}, {0x1F440, 0x1F440},
    {0x1F442, 0x1F4F7}, {0x1F4F9, 0x1F4FC}, {0x1F500, 0x1F53D}, {0x1F550, 0x1F567}, {0x1F5FB, 0x1F640},
    {0x1F645, 0x1F64F}, {0x1F680, 0x1F6C5},
};

// Flags are ordered by first and then by second indicator. kCode4 has to stay in that order for
// the binary search in FindCode4.
struct Flag {
  char32_t first;
  char32_t second;
};

// CN, DE, ES, FR, GB, IT, JP, KR, RU, US: pairs of regional indicators.
constexpr Flag kCode4[] = {
    {0x1F1E8, 0x1F1F3}, {0x1F1E9, 0x1F1EA}, {0x1F1EA, 0x1F1F8}, {0x1F1EB, 0x1F1F7}, {0x1F1EC, 0x1F1E7},
    {0x1F1EE, 0x1F1F9}, {0x1F1EF, 0x1F1F5}, {0x1F1F0, 0x1F1F7}, {0x1F1F7, 0x1F1FA}, {0x1F1FA, 0x1F1F8},
};

// The one-unit emoji of the emoji test.
constexpr Range kEmojiUnits[] = {
    {0x00A9, 0x00A9}, {0x00AE, 0x00AE}, {0x203C, 0x203C}, {0x2049, 0x2049}, {0x2122, 0x2122},
    {0x2139, 0x2139}, {0x2194, 0x2199}, {0x21A9, 0x21AA}, {0x231A, 0x231B}, {0x2328, 0x2328},
    {0x23CF, 0x23CF}, {0x23E9, 0x23F3}, {0x23F8, 0x23FA}, {0x25AA, 0x25AB}, {0x25B6, 0x25B6},
    {0x25C0, 0x25C0}, {0x25FB, 0x25FE}, {0x2600, 0x2604}, {0x260E, 0x260E}, {0x2611, 0x2611},
    {0x2614, 0x2615}, {0x2618, 0x2618}, {0x261D, 0x261D}, {0x2620, 0x2620}, {0x2622, 0x2623},
    {0x2626, 0x2626}, {0x262A, 0x262A}, {0x262E, 0x262F}, {0x2638, 0x263A}, {0x2648, 0x2653},
    {0x2660, 0x2660}, {0x2663, 0x2663}, {0x2665, 0x2666}, {0x2668, 0x2668}, {0x267B, 0x267B},
    {0x267F, 0x267F}, {0x2692, 0x2694}, {0x2696, 0x2697}, {0x2699, 0x2699}, {0x269B, 0x269C},
    {0x26A0, 0x26A1}, {0x26AA, 0x26AB}, {0x26B0, 0x26B1}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5},
    {0x26C8, 0x26C8}, {0x26CE, 0x26CF}, {0x26D1, 0x26D1}, {0x26D3, 0x26D4}, {0x26E9, 0x26EA},
    {0x26F0, 0x26F5}, {0x26F7, 0x26FA}, {0x26FD, 0x26FD}, {0x2702, 0x2702}, {0x2705, 0x2705},
    {0x2708, 0x270D}, {0x270F, 0x270F}, {0x2712, 0x2712}, {0x2714, 0x2714}, {0x2716, 0x2716},
    {0x271D, 0x271D}, {0x2721, 0x2721}, {0x2728, 0x2728}, {0x2733, 0x2734}, {0x2744, 0x2744},
    {0x2747, 0x2747}, {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757},
    {0x2763, 0x2764}, {0x2795, 0x2797}, {0x27A1, 0x27A1}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2934, 0x2935}, {0x2B05, 0x2B07}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    {0x3030, 0x3030}, {0x303D, 0x303D}, {0x3297, 0x3297}, {0x3299, 0x3299},
};

// Finds the first range that starts after c; the one before it is the only range that can hold c.
// In kCode1, 0x2196 and 0x219A both lead to {0x2194, 0x2199}: the first is inside, the second is
// past its end. A c below the whole table yields begin(), which must be ruled out before
// std::prev.
bool InRanges(std::span<const Range> ranges, char32_t c) {
  auto it = std::upper_bound(ranges.begin(), ranges.end(), c, [](char32_t v, const Range& r) { return v < r.first; });
  return it != ranges.begin() && c <= std::prev(it)->last;
}

constexpr bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
constexpr bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
// Expects a high and a low surrogate. For 0xD83D, 0xDE00: 0x3D * 0x400 + 0x200 + 0x10000 =
// 0x1F600.
constexpr char32_t Combine(char16_t high, char16_t low) {
  return (static_cast<char32_t>(high) - 0xD800) * 0x400 + (static_cast<char32_t>(low) - 0xDC00) + 0x10000;
}
// HighOf and LowOf undo Combine and need a code point of at least 0x10000. For 0x1F600 the offset
// is 0xF600; its upper bits 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
constexpr char16_t HighOf(char32_t cp) { return static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)); }
constexpr char16_t LowOf(char32_t cp) { return static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)); }

// The code point of a well-formed pair at s[i], or 0.
char32_t PairAt(std::u16string_view s, std::size_t i) {
  // Zero can stand for "no pair", because Combine never yields less than 0x10000 for a real one.
  return i + 1 < s.size() && IsHigh(s[i]) && IsLow(s[i + 1]) ? Combine(s[i], s[i + 1]) : 0;
}

// Frames the hex name with CHAR on both sides, so U+00A9 becomes CHAR, "00a9", CHAR. Hex digits
// are ASCII, so widening each char to one unit is exact.
void AppendPictureCode(std::u16string& out, std::u16string_view s, std::size_t index, std::size_t length) {
  out.push_back(EmojiDecoder::CHAR);
  for (char c : EmojiDecoder::EncodeName(s, index, length)) out.push_back(static_cast<char16_t>(c));
  out.push_back(EmojiDecoder::CHAR);
}

// Emoji as "*", the rest copied: the plain form, and EncodeEmoji's last two steps.
std::size_t CopyOrStar(std::u16string& out, std::u16string_view s, std::size_t i) {
  // The return value is the number of units consumed. It is at least 1, which is what makes the
  // callers' loops advance; an unpaired surrogate is copied like ordinary text.
  const int units = EmojiDecoder::IS_EMOJI(s, i);
  if (units > 0) {
    out.push_back(u'*');
    return static_cast<std::size_t>(units);
  }
  out.push_back(s[i]);
  return 1;
}

}  // namespace

// Created on first use. The reference lets a script replace the shared decoder; after a null is
// stored, the next call creates a fresh one.
std::shared_ptr<EmojiDecoder>& EmojiDecoder::instance() {
  static std::shared_ptr<EmojiDecoder> shared;
  if (!shared) shared = std::make_shared<EmojiDecoder>();
  return shared;
}

bool EmojiDecoder::FindCode1(std::u16string_view s, std::size_t index) {
  return index < s.size() && InRanges(kCode1, s[index]);
}

bool EmojiDecoder::FindCode2(std::u16string_view s, std::size_t index) {
  // The size test comes first because s.size() - 1 would wrap around on an empty string. Past this
  // line s[index + 1] exists.
  if (s.size() < 2 || index >= s.size() - 1) return false;
  // A keycap in second place settles the answer by its base alone, since it can never be half of a
  // surrogate pair.
  if (s[index + 1] == kKeycap) return InRanges(kKeycapBases, s[index]);
  const char32_t cp = PairAt(s, index);
  return cp != 0 && InRanges(kCode2Pairs, cp);
}

bool EmojiDecoder::FindCode4(std::u16string_view s, std::size_t index) {
  // Guards against the same wrap-around, and ensures that all four units exist.
  if (s.size() < 4 || index >= s.size() - 3) return false;
  const Flag flag{PairAt(s, index), PairAt(s, index + 2)};
  if (flag.first == 0 || flag.second == 0) return false;
  auto less = [](const Flag& a, const Flag& b) { return a.first != b.first ? a.first < b.first : a.second < b.second; };
  return std::binary_search(std::begin(kCode4), std::end(kCode4), flag, less);
}

// Returns how many units the emoji takes, or 0 for none. The test is wider than the picture
// tables: any pair from 0x1D000 to 0x1F9FF counts. A flag is seen as two emoji of two units each,
// since every regional indicator falls in that range.
int EmojiDecoder::IS_EMOJI(std::u16string_view s, std::size_t index) {
  if (index >= s.size()) return 0;
  const char16_t e = s[index];
  // At the end of the text 0 stands in for the next unit; it is neither a low surrogate nor the
  // keycap.
  const char16_t n = index + 1 < s.size() ? s[index + 1] : 0;
  if (IsHigh(e)) {
    if (!IsLow(n)) return 0;
    const char32_t c = Combine(e, n);
    return c >= 0x1D000 && c <= 0x1F9FF ? 2 : 0;
  }
  // Tested before the one-unit table, so that a base and its keycap are taken together. Unlike
  // FindCode2, the base itself is not checked.
  if (n == kKeycap) return 2;
  return InRanges(kEmojiUnits, e) ? 1 : 0;
}

// Writes four lowercase hex digits per UTF-16 unit, so the pair 0xD83D, 0xDE00 becomes "d83dde00".
std::string EmojiDecoder::EncodeName(std::u16string_view s, std::size_t startIndex, std::size_t length) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // Length is capped before the addition, so a huge value meaning "to the end" cannot wrap the
  // sum. A start at or past the end gives an empty name.
  const std::size_t end = std::min(s.size(), startIndex + std::min(length, s.size()));
  for (std::size_t i = startIndex; i < end; ++i) {
    const unsigned u = s[i];
    // Highest digit first: 0x00A9 gives 0, 0, a, 9. The shift has to be signed, because the loop
    // ends when it drops below zero.
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(u >> shift) & 0xF]);
  }
  return out;
}

// Emoji with a picture become framed codes, other emoji become "*", and the rest is copied. The
// tables share no starting units or pairs, so at most one of the three lookups matches at a
// position.
std::u16string EmojiDecoder::EncodeEmoji(std::u16string_view org) const {
  std::u16string out;
  out.reserve(org.size());
  for (std::size_t i = 0; i < org.size();) {
    std::size_t units = 0;
    if (FindCode1(org, i))
      units = 1;
    else if (FindCode2(org, i))
      units = 2;
    else if (FindCode4(org, i))
      units = 4;
    if (units > 0) {
      AppendPictureCode(out, org, i, units);
      i += units;
    } else {
      // Reached by plain text and by emoji that have no picture: U+2328 is in kEmojiUnits but not
      // in kCode1, so it becomes "*".
      i += CopyOrStar(out, org, i);
    }
  }
  return out;
}

// Stepping one unit at a time is enough, since the first hit returns and only units that start no
// emoji are passed over.
bool EmojiDecoder::ContainsEmoji(std::u16string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i)
    if (IS_EMOJI(s, i) != 0) return true;
  return false;
}

// Knows no pictures, so even emoji that EncodeEmoji would encode become "*", and a flag becomes
// "**".
std::u16string EmojiDecoder::FinalFormatEmoji(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) i += CopyOrStar(out, s, i);
  return out;
}

// Every code in kCode1 is below 0x10000, so the cast to a single unit loses nothing.
std::vector<char16_t> EmojiDecoder::code1() {
  std::vector<char16_t> out;
  for (const Range& r : kCode1)
    for (char32_t c = r.first; c <= r.last; ++c) out.push_back(static_cast<char16_t>(c));
  return out;
}

// The keycap pairs come first, "#" and then "0" to "9", followed by the surrogate pairs in table
// order.
std::vector<std::array<char16_t, 2>> EmojiDecoder::code2() {
  std::vector<std::array<char16_t, 2>> out;
  for (const Range& r : kKeycapBases)
    for (char32_t c = r.first; c <= r.last; ++c) out.push_back({static_cast<char16_t>(c), kKeycap});
  for (const Range& r : kCode2Pairs)
    for (char32_t c = r.first; c <= r.last; ++c) out.push_back({HighOf(c), LowOf(c)});
  return out;
}

// Each flag takes four units, a surrogate pair for each of its two indicators.
std::vector<std::array<char16_t, 4>> EmojiDecoder::code4() {
  std::vector<std::array<char16_t, 4>> out;
  for (const Flag& f : kCode4) out.push_back({HighOf(f.first), LowOf(f.first), HighOf(f.second), LowOf(f.second)});
  return out;
}

// Scripts pass UTF-8 while the decoder works on UTF-16 units, so text is converted on the way in
// and back on the way out.
void RegisterEmojiDecoder() {
  using text_detail::ToUtf16;
  using text_detail::ToUtf8;
  engine::ClassBuilder<EmojiDecoder>("EmojiDecoder")
      .Constructor<>()
      .StaticProperty("instance", [] { return EmojiDecoder::instance(); },
                      [](std::shared_ptr<EmojiDecoder> value) { EmojiDecoder::instance() = std::move(value); })
      .Method("EncodeEmoji",
              [](const EmojiDecoder& d, const std::string& org) { return ToUtf8(d.EncodeEmoji(ToUtf16(org))); })
      .Static("ContainsEmoji", [](const std::string& s) { return EmojiDecoder::ContainsEmoji(ToUtf16(s)); })
      .Static("FinalFormatEmoji", [](const std::string& s) { return ToUtf8(EmojiDecoder::FinalFormatEmoji(ToUtf16(s))); });
}

}  // namespace Vantor::View
