#pragma once
// UTF-8 text as UTF-16 units and back: the text classes count, index and cut text one UTF-16 unit at
// a time, as the scripts' strings are measured. A byte that starts no valid sequence becomes U+FFFD;
// a lone surrogate unit written back becomes U+FFFD too.

#include <string>
#include <string_view>

namespace Vantor::View::text_detail {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
inline std::size_t Utf16Length(std::string_view utf8) { return ToUtf16(utf8).size(); }

}  // namespace Vantor::View::text_detail
