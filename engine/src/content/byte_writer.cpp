/*
 * Appends lengths and texts and patches earlier fields; the length of a text passes Count's 32-bit
 * check before anything is appended.
 */
#include <limits>
#include <stdexcept>

#include "byte_reader.h"

namespace engine::content_detail {

void ByteWriter::Count(std::size_t count) {
  if (count > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("content writer: more than 2^32-1 elements");
  }
  U32(static_cast<std::uint32_t>(count));
}

void ByteWriter::Str(std::string_view text) {
  Count(text.size());
  Raw({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void ByteWriter::PatchU32(std::size_t at, std::uint32_t v) {
  // at() throws std::out_of_range past the bytes written so far, so patching never grows the
  // buffer.
  for (int i = 0; i < 4; ++i) out_.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace engine::content_detail
