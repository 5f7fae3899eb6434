#pragma once
// ChatElement: one XML node of an XMPP stanza (an element with a name, ordered attributes and child
// nodes, or a text node), the form in which stanzas cross between the chat session and its callers.
//
// Contract
// - Ownership: shared. A parent holds its children through shared_ptr; a caller may keep a child and
//   change it later (the change shows in its parent). A node has at most one parent, so a tree never
//   holds a cycle or a shared branch.
// - Checked edge: a name must be an XML name (ASCII letters, '_', ':' or any non-ASCII character first;
//   digits, '-' and '.' too after that); attribute values and text must be valid UTF-8 without the
//   control characters XML forbids (tab, line feed and carriage return are allowed). A refused argument
//   throws std::invalid_argument and leaves the node as it was, so a bad string never reaches the XML
//   stream (where the server would end the session for it).
// - Depth: no tree is nested deeper than kMaxDepth levels (AddChild refuses to build one), which bounds
//   the recursion of copies, serialisation and conversion.
// - "xmlns" is an ordinary attribute here, as it is on the wire.
// - Thread: a node is not locked. The session copies an element (Clone) before it crosses to the
//   library thread, so callers may go on changing theirs after sending it.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantor::Net {

class ChatElement : public std::enable_shared_from_this<ChatElement> {
 public:
  using Attribute = std::pair<std::string, std::string>;
  // Far deeper than any stanza.
  static constexpr int kMaxDepth = 64;

  // An element node.
  static std::shared_ptr<ChatElement> Make(std::string_view name);
  // A text node.
  static std::shared_ptr<ChatElement> MakeText(std::string_view text);

  bool IsText() const { return isText_; }

  // Element name ("" for a text node). SetName on a text node throws std::logic_error.
  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name);

  // The attribute's value, or nullopt when it is not set.
  std::optional<std::string> GetAttribute(std::string_view name) const;
  // The value, or "" when it is not set.
  std::string AttributeOr(std::string_view name, std::string_view fallback = {}) const;
  // Adds the attribute, or replaces its value in place (the order of attributes is kept).
  void SetAttribute(std::string_view name, std::string_view value);
  // True when it was set.
  bool RemoveAttribute(std::string_view name);
  const std::vector<Attribute>& Attributes() const { return attributes_; }

  // Appends the child (element or text) and returns it. Throws std::invalid_argument for a null child,
  // a child added to a text node, a child that already has a parent, this node or one of its
  // ancestors, and a child that would make the tree deeper than kMaxDepth.
  std::shared_ptr<ChatElement> AddChild(std::shared_ptr<ChatElement> child);
  // All child nodes, text nodes included, in order.
  const std::vector<std::shared_ptr<ChatElement>>& Nodes() const { return children_; }
  // The element children (text nodes left out), in order.
  std::vector<std::shared_ptr<ChatElement>> Children() const;
  // The first element child with that name, or null.
  std::shared_ptr<ChatElement> Child(std::string_view name) const;

  // A text node: its text. An element: its direct text children joined (not the text of deeper
  // elements), "" when none.
  std::string GetText() const;
  // A text node: replaces its text. An element: replaces every child with one text node holding the
  // text (no child at all for ""); the removed children lose their parent.
  void SetText(std::string_view text);

  // A deep copy: a new tree that shares no node with this one.
  std::shared_ptr<ChatElement> Clone() const;

  // The node as XML: attributes in order, values and text escaped, "<a/>" for an empty element.
  std::string ToString() const;

  // Whether a name or a piece of text would be accepted (the checks named above).
  static bool IsValidName(std::string_view name);
  static bool IsValidText(std::string_view text);

  ~ChatElement();
  ChatElement(const ChatElement&) = delete;
  ChatElement& operator=(const ChatElement&) = delete;

 private:
  struct Private {};

 public:
  // Use Make / MakeText.
  ChatElement(Private, bool isText) : isText_(isText) {}

 private:
  // Levels from the root of this node's tree down to it (1 for a root).
  int Depth() const;
  // Levels of this node's own subtree (1 for a leaf).
  int Height() const;
  void DetachChildren();

  bool isText_;
  ChatElement* parent_ = nullptr;  // not owning; cleared by the parent when it lets go
  std::string name_;  // elements
  std::string text_;  // text nodes
  std::vector<Attribute> attributes_;
  std::vector<std::shared_ptr<ChatElement>> children_;
};

}  // namespace Vantor::Net
