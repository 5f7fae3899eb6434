#pragma once
// UTF-8 text as UTF-16 units and back: the text classes count, index and cut text one UTF-16 unit at
// a time, as the scripts' strings are measured. Bad UTF-8 reads as U+FFFD (one per maximal subpart);
// a lone surrogate unit written back becomes U+FFFD too.

#include <string>
#include <string_view>

#include "engine/core/utf8.h"

namespace Vantor::View::text_detail {

inline std::u16string ToUtf16(std::string_view utf8) { return engine::utf8::ToUtf16(utf8); }
inline std::string ToUtf8(std::u16string_view utf16) { return engine::utf8::FromUtf16(utf16); }
inline std::size_t Utf16Length(std::string_view utf8) { return ToUtf16(utf8).size(); }

}  // namespace Vantor::View::text_detail
