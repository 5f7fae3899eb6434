/*
 * Builds text from a format string and a list of values in two separate steps. VariantText turns
 * one script value into text, and FormatIndexed puts such texts into the numbered items of the
 * format, scanning it once from left to right. Neither keeps any state; a bad format ends in an
 * exception, never in partial output.
 */
#include "diagnostics/indexed_format.h"

#include <charconv>
#include <cstdlib>

namespace Vantor::detail {

namespace {

[[noreturn]] void Malformed(std::string_view format) {
  throw std::invalid_argument("the format text '" + std::string(format) + "' has a malformed item");
}

// Reads a run of digits at `at`; false when there is none.
bool ReadNumber(std::string_view s, std::size_t& at, long& value) {
  const std::size_t start = at;
  while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
  // At most six digits are accepted, which keeps strtol well within range and caps the padding a
  // width can ask for at 999999 characters.
  if (at == start || at - start > 6) return false;
  value = std::strtol(std::string(s.substr(start, at - start)).c_str(), nullptr, 10);
  return true;
}

}  // namespace

std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      // A closing brace that ends an item is consumed below, so one met here without a twin has no
      // opening brace.
      Malformed(format);
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    std::size_t at = i + 1;
    long index = 0, width = 0;
    bool left = false;
    // The index must follow the brace directly and blanks are not skipped: "{ 0}" and "{0, 5}" are
    // both malformed.
    if (!ReadNumber(format, at, index)) Malformed(format);
    if (at < format.size() && format[at] == ',') {
      ++at;
      if (at < format.size() && format[at] == '-') {
        left = true;
        ++at;
      }
      if (!ReadNumber(format, at, width)) Malformed(format);
    }
    if (at < format.size() && format[at] == ':') {
      while (at < format.size() && format[at] != '}') ++at;
    }
    // The item ends at the first closing brace, even after a ':' part, so "{0:x}}" leaves a single
    // brace over and throws on the next round.
    if (at >= format.size() || format[at] != '}') Malformed(format);
    if (index < 0 || static_cast<std::size_t>(index) >= args.size())
      throw std::invalid_argument("the format text '" + std::string(format) + "' names argument " + std::to_string(index) +
                                  " of " + std::to_string(args.size()));
    const std::string& text = args[static_cast<std::size_t>(index)];
    // Width is a minimum counted in bytes, and longer text is never cut. With "abc", "{0,5}" puts
    // two blanks before it and "{0,-5}" two after it. The comparison comes first because the
    // unsigned subtraction would wrap.
    const std::size_t pad = static_cast<std::size_t>(width) > text.size() ? static_cast<std::size_t>(width) - text.size() : 0;
    if (!left) out.append(pad, ' ');
    out += text;
    if (left) out.append(pad, ' ');
    // Leaves i on the closing brace; the loop's own increment then steps past it.
    i = at;
  }
  return out;
}

std::string VariantText(const engine::Variant& value) {
  switch (value.GetKind()) {
    case engine::Variant::Kind::Nil:
      return {};
    case engine::Variant::Kind::Bool:
      return value.AsBool() ? "True" : "False";
    case engine::Variant::Kind::Integer:
      return std::to_string(value.AsInteger());
    case engine::Variant::Kind::Number: {
      char buffer[64];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.AsNumber());
      // to_chars writes no terminator, so the end comes from result.ptr. 0.1 gives "0.1" and 3.0
      // gives "3".
      return std::string(buffer, result.ptr);
    }
    case engine::Variant::Kind::String:
      return value.AsString();
    default:
      // Other kinds yield the name of their kind, not their contents.
      return std::string(engine::Variant::KindName(value.GetKind()));
  }
}

}  // namespace Vantor::detail
