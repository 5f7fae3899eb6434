/*
 * Reads text lines, key=value tables and CSV records from a byte buffer held in memory. The
 * reading methods share one offset, so each call goes on where the last one stopped.
 * ReadDictionary and ReadCSV both take their lines from ReadLine, then turn a written-out \n into
 * a real line break.
 */
#include "foundation/text/byte_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Vantor {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trim(std::string_view text) {
  std::size_t a = 0, b = text.size();
  while (a < b && IsSpace(text[a])) ++a;
  while (b > a && IsSpace(text[b - 1])) --b;
  return std::string(text.substr(a, b - a));
}

std::string UnescapeNewlines(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a backslash followed by n is replaced; \t or a backslash at the very end stays as it
    // is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The line's key and value: the first non-empty piece before a '=' is the key, everything after that
// '=' the value; empty pieces before the key are dropped.
bool SplitPair(std::string_view line, std::string_view& key, std::string_view& value) {
  // For "==a=b=c" the two empty pieces are passed over, giving key "a" and value "b=c". A line
  // such as "a=" is refused because its value is empty.
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t eq = line.find('=', start);
    if (eq == std::string_view::npos) return false;
    if (eq > start) {
      key = line.substr(start, eq - start);
      value = line.substr(eq + 1);
      return !value.empty();
    }
    start = eq + 1;
  }
  return false;
}

}  // namespace

ByteReader::ByteReader(Bytes bytes) : mBuffer(std::move(bytes)) {}

std::optional<ByteReader> ByteReader::Open(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return ByteReader(std::move(bytes));
}

std::string ByteReader::ReadLine(ByteView buffer, std::size_t start, std::size_t count) {
  if (start >= buffer.size()) return {};
  // The subtraction cannot wrap, since start is already known to lie inside the buffer.
  count = std::min(count, buffer.size() - start);
  return std::string(reinterpret_cast<const char*>(buffer.data() + start), count);
}

std::optional<std::string> ByteReader::ReadLine(bool skipEmptyLines) {
  const std::size_t size = mBuffer.size();
  // Drops line breaks, tabs and other control bytes, but not spaces: a line of spaces is still
  // returned.
  if (skipEmptyLines) {
    while (mOffset < size && mBuffer[mOffset] < 0x20) ++mOffset;
  }
  if (mOffset >= size) return std::nullopt;
  std::size_t end = mOffset;
  while (end < size && mBuffer[end] != '\n' && mBuffer[end] != '\r') ++end;
  std::string line = ReadLine(mBuffer, mOffset, end - mOffset);
  // Steps over one terminator byte only. The '\n' of a "\r\n" pair is left for the next call,
  // which drops it when skipEmptyLines is set.
  mOffset = end < size ? end + 1 : end;
  return line;
}

std::map<std::string, std::string> ByteReader::ReadDictionary() {
  std::map<std::string, std::string> table;
  // A byte-order mark would otherwise become part of the first key.
  if (mOffset == 0 && mBuffer.size() >= 3 && mBuffer[0] == 0xEF && mBuffer[1] == 0xBB && mBuffer[2] == 0xBF) {
    mOffset = 3;
  }
  while (canRead()) {
    std::optional<std::string> line = ReadLine(true);
    if (!line) break;
    if (line->starts_with("//")) continue;
    std::string_view key, value;
    if (!SplitPair(*line, key, value)) continue;
    // Trimming comes first, so a \n written at either end of a value survives as a line break. A
    // repeated key keeps its last value.
    table[Trim(key)] = UnescapeNewlines(Trim(value));
  }
  return table;
}

std::optional<std::vector<std::string>> ByteReader::ReadCSV() {
  std::vector<std::string> fields;
  std::optional<std::string> line = ReadLine(true);
  if (!line) return std::nullopt;
  std::string field;
  bool quoted = false;
  std::string text = *line;
  std::size_t i = 0;
  while (true) {
    if (i >= text.size()) {
      if (quoted) {
        // The quoted field goes on in the next line.
        std::optional<std::string> more = ReadLine(false);
        // Input that ends inside quotes still yields the text gathered so far as the last field.
        if (!more) break;
        field.push_back('\n');
        text = *more;
        i = 0;
        continue;
      }
      break;
    }
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        // A doubled quote inside quotes stands for one: "a""b" in quotes reads as a"b.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          field.push_back('"');
          ++i;
        } else {
          quoted = false;
        }
      } else {
        field.push_back(c);
      }
    } else if (c == '"' && field.empty()) {
      // A quote opens a quoted field only at the field's start; in a"b it is plain text.
      quoted = true;
    } else if (c == ',') {
      fields.push_back(UnescapeNewlines(std::move(field)));
      // A moved-from string has no guaranteed content, so it is emptied before the next field.
      field.clear();
    } else {
      field.push_back(c);
    }
    ++i;
  }
  // The last field has no comma after it, so it is added here; "a,b," gives three fields, the last
  // one empty.
  fields.push_back(UnescapeNewlines(std::move(field)));
  return fields;
}

}  // namespace Vantor
