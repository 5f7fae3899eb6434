#include "net/chat_element.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/type_builder.h"
#include "engine/core/utf8.h"
#include "exported_classes.h"

namespace Vantor::Net {

namespace {

// The characters XML 1.0 allows in a document.
bool IsXmlChar(std::uint32_t c) {
  if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
  return c != 0xFFFE && c != 0xFFFF;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void AppendEscaped(std::string& out, std::string_view text, bool inAttribute) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += inAttribute ? "&quot;" : "\""; break;
      case '\'': out += inAttribute ? "&apos;" : "'"; break;
      // Line ends and tabs inside an attribute value would be normalised to spaces by the reader.
      case '\n': out += inAttribute ? "&#10;" : "\n"; break;
      case '\r': out += "&#13;"; break;
      case '\t': out += inAttribute ? "&#9;" : "\t"; break;
      default: out += c;
    }
  }
}

void CheckName(std::string_view name, const char* what) {
  if (!ChatElement::IsValidName(name))
    throw std::invalid_argument(std::string("invalid ") + what + " name '" + std::string(name) + "'");
}

void CheckText(std::string_view text, const char* what) {
  if (!ChatElement::IsValidText(text))
    throw std::invalid_argument(std::string(what) + " is not valid UTF-8 XML text");
}

}  // namespace

bool ChatElement::IsValidName(std::string_view name) {
  if (name.empty() || !IsValidText(name)) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (static_cast<unsigned char>(c) >= 0x80) continue;  // non-ASCII name characters
    const bool start = IsAsciiLetter(c) || c == '_' || c == ':';
    const bool inner = (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!(start || (i > 0 && inner))) return false;
  }
  return true;
}

bool ChatElement::IsValidText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const engine::utf8::Decoded d = engine::utf8::Decode(text, i);
    if (!d.valid || !IsXmlChar(d.codePoint)) return false;
    i += d.length;
  }
  return true;
}

std::shared_ptr<ChatElement> ChatElement::Make(std::string_view name) {
  CheckName(name, "element");
  auto element = std::make_shared<ChatElement>(Private{}, false);
  element->name_ = name;
  return element;
}

std::shared_ptr<ChatElement> ChatElement::MakeText(std::string_view text) {
  CheckText(text, "text");
  auto node = std::make_shared<ChatElement>(Private{}, true);
  node->text_ = text;
  return node;
}

void ChatElement::SetName(std::string_view name) {
  if (isText_) throw std::logic_error("a text node has no name");
  CheckName(name, "element");
  name_ = name;
}

std::optional<std::string> ChatElement::GetAttribute(std::string_view name) const {
  for (const auto& [key, value] : attributes_)
    if (key == name) return value;
  return std::nullopt;
}

std::string ChatElement::AttributeOr(std::string_view name, std::string_view fallback) const {
  for (const auto& [key, value] : attributes_)
    if (key == name) return value;
  return std::string(fallback);
}

void ChatElement::SetAttribute(std::string_view name, std::string_view value) {
  if (isText_) throw std::logic_error("a text node has no attributes");
  CheckName(name, "attribute");
  CheckText(value, "attribute value");
  for (auto& [key, current] : attributes_) {
    if (key == name) {
      current = value;
      return;
    }
  }
  attributes_.emplace_back(std::string(name), std::string(value));
}

bool ChatElement::RemoveAttribute(std::string_view name) {
  for (auto it = attributes_.begin(); it != attributes_.end(); ++it) {
    if (it->first == name) {
      attributes_.erase(it);
      return true;
    }
  }
  return false;
}

ChatElement::~ChatElement() { DetachChildren(); }

void ChatElement::DetachChildren() {
  for (const auto& child : children_) child->parent_ = nullptr;
  children_.clear();
}

int ChatElement::Depth() const {
  int depth = 1;
  for (const ChatElement* node = parent_; node; node = node->parent_) ++depth;
  return depth;
}

int ChatElement::Height() const {
  // Iterative, so that measuring never recurses.
  int height = 0;
  std::vector<std::pair<const ChatElement*, int>> pending{{this, 1}};
  while (!pending.empty()) {
    const auto [node, level] = pending.back();
    pending.pop_back();
    if (level > height) height = level;
    for (const auto& child : node->children_) pending.emplace_back(child.get(), level + 1);
  }
  return height;
}

std::shared_ptr<ChatElement> ChatElement::AddChild(std::shared_ptr<ChatElement> child) {
  if (!child) throw std::invalid_argument("child is nil");
  if (isText_) throw std::invalid_argument("a text node cannot have children");
  if (child->parent_) throw std::invalid_argument("the child already has a parent");
  for (const ChatElement* node = this; node; node = node->parent_)
    if (node == child.get()) throw std::invalid_argument("an element cannot be added under itself");
  if (Depth() + child->Height() > kMaxDepth)
    throw std::invalid_argument("chat element nested deeper than " + std::to_string(kMaxDepth) + " levels");
  child->parent_ = this;
  children_.push_back(child);
  return child;
}

std::vector<std::shared_ptr<ChatElement>> ChatElement::Children() const {
  std::vector<std::shared_ptr<ChatElement>> out;
  for (const auto& child : children_)
    if (!child->isText_) out.push_back(child);
  return out;
}

std::shared_ptr<ChatElement> ChatElement::Child(std::string_view name) const {
  for (const auto& child : children_)
    if (!child->isText_ && child->name_ == name) return child;
  return nullptr;
}

std::string ChatElement::GetText() const {
  if (isText_) return text_;
  std::string out;
  for (const auto& child : children_)
    if (child->isText_) out += child->text_;
  return out;
}

void ChatElement::SetText(std::string_view text) {
  CheckText(text, "text");
  if (isText_) {
    text_ = text;
    return;
  }
  DetachChildren();
  if (!text.empty()) AddChild(MakeText(text));
}

std::shared_ptr<ChatElement> ChatElement::Clone() const {
  struct Copier {
    // Recursion is bounded by kMaxDepth, which AddChild keeps.
    static std::shared_ptr<ChatElement> Copy(const ChatElement& from) {
      auto to = std::make_shared<ChatElement>(Private{}, from.isText_);
      to->name_ = from.name_;
      to->text_ = from.text_;
      to->attributes_ = from.attributes_;
      to->children_.reserve(from.children_.size());
      for (const auto& child : from.children_) {
        auto copy = Copy(*child);
        copy->parent_ = to.get();
        to->children_.push_back(std::move(copy));
      }
      return to;
    }
  };
  return Copier::Copy(*this);
}

std::string ChatElement::ToString() const {
  std::string out;
  struct Writer {
    static void Write(const ChatElement& node, std::string& out) {
      if (node.isText_) {
        AppendEscaped(out, node.text_, false);
        return;
      }
      out += '<';
      out += node.name_;
      for (const auto& [key, value] : node.attributes_) {
        out += ' ';
        out += key;
        out += "=\"";
        AppendEscaped(out, value, true);
        out += '"';
      }
      if (node.children_.empty()) {
        out += "/>";
        return;
      }
      out += '>';
      for (const auto& child : node.children_) Write(*child, out);
      out += "</";
      out += node.name_;
      out += '>';
    }
  };
  Writer::Write(*this, out);
  return out;
}

// Setters chain (they give the element back), as scripts write them.
void RegisterChatElement() {
  using ElementPtr = std::shared_ptr<ChatElement>;
  engine::ClassBuilder<ChatElement>("ChatElement")
      .Constructor([](const std::string& name) { return ChatElement::Make(name); })
      .Method("GetName", [](ChatElement& e) { return e.GetName(); })
      .Method("GetAttribute", [](ChatElement& e, const std::string& name) { return e.GetAttribute(name); })
      .Method("SetAttribute",
              [](ChatElement& e, const std::string& name, const std::string& value) {
                e.SetAttribute(name, value);
                return e.shared_from_this();
              })
      .Method("RemoveAttribute", [](ChatElement& e, const std::string& name) { return e.RemoveAttribute(name); })
      .Method("AddChild", [](ChatElement& e, const ElementPtr& child) { return e.AddChild(child); })
      .Method("GetChild", [](ChatElement& e, const std::string& name) { return e.Child(name); })
      .Method("GetChildren", [](ChatElement& e) { return e.Children(); })
      .Method("GetText", [](ChatElement& e) { return e.GetText(); })
      .Method("SetText",
              [](ChatElement& e, const std::string& text) {
                e.SetText(text);
                return e.shared_from_this();
              })
      .Method("ToString", [](ChatElement& e) { return e.ToString(); })
      .Operator(engine::Operator::ToString, [](const ChatElement& e) { return e.ToString(); });
}

}  // namespace Vantor::Net
