#pragma once
// Byte buffers as the foundation passes them: owned as Bytes, borrowed as ByteView.
// Text crosses as its UTF-8 bytes; AsBytes views a text's bytes without copying.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// A view of the bytes of text; valid while text is.
inline ByteView AsBytes(std::string_view text) noexcept {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string ToText(ByteView bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes ToBytes(std::string_view text) {
  ByteView view = AsBytes(text);
  return {view.begin(), view.end()};
}

}  // namespace Vantor
