// Rich-text tags out, UTF-16 units in: the characters the layout works on.
#include <optional>

#include "text_chars.h"
#include "text_layout.h"

namespace engine::text_detail {
namespace {

enum class TagKind { Bold, Italic, Size, Color };

struct Tag {
  TagKind kind = TagKind::Bold;
  bool closing = false;
  std::string_view value;
  std::size_t length = 0;  // bytes, "<" to ">"
};

// Longer than any tag we know, so a stray "<" costs a short scan.
constexpr std::size_t kLongestTag = 32;

std::optional<Tag> ReadTag(std::string_view text, std::size_t pos) {
  // Only a short window is searched, so a text full of "<" stays linear.
  const std::size_t found = text.substr(pos, kLongestTag + 1).find('>');
  if (found == std::string_view::npos) return std::nullopt;
  const std::size_t close = pos + found;
  std::string_view body = text.substr(pos + 1, close - pos - 1);
  Tag tag;
  tag.length = close - pos + 1;
  if (body.starts_with('/')) {
    tag.closing = true;
    body.remove_prefix(1);
  }
  std::string_view name = body;
  if (const std::size_t eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    tag.value = body.substr(eq + 1);
    if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
        tag.value.back() == tag.value.front()) {
      tag.value = tag.value.substr(1, tag.value.size() - 2);
    }
    if (tag.closing || tag.value.empty()) return std::nullopt;
  }
  const bool hasValue = name.size() != body.size();
  if (name == "b" && !hasValue) tag.kind = TagKind::Bold;
  else if (name == "i" && !hasValue) tag.kind = TagKind::Italic;
  else if (name == "size" && (hasValue || tag.closing)) tag.kind = TagKind::Size;
  else if (name == "color" && (hasValue || tag.closing)) tag.kind = TagKind::Color;
  else return std::nullopt;
  return tag;
}

std::optional<int> ReadSize(std::string_view value) {
  if (value.empty() || value.size() > 4) return std::nullopt;
  int size = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    size = size * 10 + (c - '0');
  }
  return size;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color32> ReadColor(std::string_view value) {
  if (value.starts_with('#') && (value.size() == 7 || value.size() == 9)) {
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1; i < value.size(); i += 2) {
      const int high = HexDigit(value[i]);
      const int low = HexDigit(value[i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      channels[(i - 1) / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Color32(channels[0], channels[1], channels[2], channels[3]);
  }
  struct Named {
    std::string_view name;
    Color32 color;
  };
  // The platform's rich-text colour names.
  static constexpr Named kNames[] = {
      {"aqua", {0, 255, 255, 255}},       {"black", {0, 0, 0, 255}},         {"blue", {0, 0, 255, 255}},
      {"brown", {165, 42, 42, 255}},      {"cyan", {0, 255, 255, 255}},      {"darkblue", {0, 0, 160, 255}},
      {"fuchsia", {255, 0, 255, 255}},    {"green", {0, 128, 0, 255}},       {"grey", {128, 128, 128, 255}},
      {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},        {"magenta", {255, 0, 255, 255}},
      {"maroon", {128, 0, 0, 255}},       {"navy", {0, 0, 128, 255}},        {"olive", {128, 128, 0, 255}},
      {"orange", {255, 165, 0, 255}},     {"purple", {128, 0, 128, 255}},    {"red", {255, 0, 0, 255}},
      {"silver", {192, 192, 192, 255}},   {"teal", {0, 128, 128, 255}},      {"white", {255, 255, 255, 255}},
      {"yellow", {255, 255, 0, 255}},
  };
  for (const Named& n : kNames) {
    if (n.name == value) return n.color;
  }
  return std::nullopt;
}

CharKind KindOf(char32_t ch) {
  if (ch == U'\n') return CharKind::LineBreak;
  if (IsSpaceCharacter(ch)) return CharKind::Space;
  if (IsControlCharacter(ch)) return CharKind::Control;
  return CharKind::Glyph;
}

// The open tags while reading.
struct OpenTags {
  int bold = 0;
  int italic = 0;
  LayoutState& state;

  // Applies a tag; false when it is to be read as text (a closing tag with nothing open of its kind,
  // or a value that does not parse).
  bool Apply(const Tag& tag, float scale) {
    switch (tag.kind) {
      case TagKind::Bold: return Count(bold, tag.closing);
      case TagKind::Italic: return Count(italic, tag.closing);
      case TagKind::Size: {
        if (tag.closing) return Pop(state.openSizes);
        std::optional<int> size = ReadSize(tag.value);
        if (size) state.openSizes.push_back(PixelSize(*size, scale));
        return size.has_value();
      }
      case TagKind::Color: {
        if (tag.closing) return Pop(state.openColors);
        std::optional<Color32> color = ReadColor(tag.value);
        if (color) state.openColors.push_back(*color);
        return color.has_value();
      }
    }
    return false;
  }

  static bool Count(int& depth, bool closing) {
    if (!closing) return ++depth, true;
    if (depth == 0) return false;
    return --depth, true;
  }
  template <class T>
  static bool Pop(std::vector<T>& open) {
    if (open.empty()) return false;
    open.pop_back();
    return true;
  }
};

}  // namespace

void ReadCharacters(std::string_view text, const LayoutInput& input, LayoutState& state) {
  state.chars.clear();
  state.openSizes.clear();
  state.openColors.clear();
  OpenTags open{0, 0, state};
  for (std::size_t pos = 0; pos < text.size();) {
    if (input.richText && text[pos] == '<') {
      std::optional<Tag> tag = ReadTag(text, pos);
      if (tag && open.Apply(*tag, input.scale)) {
        pos += tag->length;
        continue;
      }
    }
    const char32_t ch = DecodeUtf8(text, pos);
    TextChar c;
    c.code = ch;
    c.kind = KindOf(ch);
    c.size = state.openSizes.empty() ? input.size : state.openSizes.back();
    c.color = state.openColors.empty() ? input.color : state.openColors.back();
    int style = static_cast<int>(input.style);
    if (open.bold > 0) style |= static_cast<int>(FontStyle::Bold);
    if (open.italic > 0) style |= static_cast<int>(FontStyle::Italic);
    c.style = static_cast<FontStyle>(style);
    state.chars.push_back(c);
    if (ch >= 0x10000) {
      c.kind = CharKind::LowSurrogate;
      state.chars.push_back(c);
    }
  }
}

}  // namespace engine::text_detail
