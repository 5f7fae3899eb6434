#pragma once
// ByteReader: a forward reader over the bytes of a text file (a language table, a CSV sheet): lines,
// 'key=value' tables and comma-separated records, all UTF-8.
//
// Rules
// - ReadLine(skipEmptyLines): with skipEmptyLines, every byte below 0x20 is skipped first (empty
//   lines, the LF of CR LF, leading tabs); the line runs to the next LF or CR (not included) or the
//   end. Null (nullopt) at the end.
// - ReadDictionary: a UTF-8 byte-order mark at the start is dropped; lines starting with "//" are
//   comments; a line splits at its first '=' that follows a non-empty piece, so "a==b" gives the key
//   "a" and the value "=b"; a line without two non-empty pieces ("a=", "=b", "x") is skipped; key
//   and value are trimmed and the two characters "\n" in a value become a line feed; a later key
//   replaces an earlier one.
// - ReadCSV: one record: fields split at commas; a field in double quotes may hold commas and line
//   breaks (following lines are joined with a line feed); a doubled quote inside quotes is one
//   quote; "\n" becomes a line feed. Nullopt at the end.
//
// Thread: one reader per thread; it holds its own copy of the bytes.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bytes.h"

namespace Vantor {

class ByteReader {
 public:
  explicit ByteReader(Bytes bytes);
  explicit ByteReader(ByteView bytes) : ByteReader(Bytes(bytes.begin(), bytes.end())) {}
  // The whole file; nullopt when it cannot be read.
  static std::optional<ByteReader> Open(const std::string& path);

  bool canRead() const { return mOffset < mBuffer.size(); }
  static std::string ReadLine(ByteView buffer, std::size_t start, std::size_t count);
  std::optional<std::string> ReadLine() { return ReadLine(true); }
  std::optional<std::string> ReadLine(bool skipEmptyLines);
  std::map<std::string, std::string> ReadDictionary();
  std::optional<std::vector<std::string>> ReadCSV();

 private:
  Bytes mBuffer;
  std::size_t mOffset = 0;
};

}  // namespace Vantor
