#include "chat_stanza.h"

#include <vector>

namespace Vantor::Net::detail {

namespace {

// Recursion is bounded by ChatElement::kMaxDepth, which every ChatElement tree keeps.
xmpp_stanza_t* BuildStanza(xmpp_ctx_t* ctx, const ChatElement& element) {
  xmpp_stanza_t* stanza = xmpp_stanza_new(ctx);
  if (element.IsText()) {
    const std::string text = element.GetText();
    xmpp_stanza_set_text_with_size(stanza, text.data(), text.size());
    return stanza;
  }
  xmpp_stanza_set_name(stanza, element.GetName().c_str());
  for (const auto& [key, value] : element.Attributes()) xmpp_stanza_set_attribute(stanza, key.c_str(), value.c_str());
  for (const auto& child : element.Nodes()) {
    // The parent takes over the child's only reference (no clone).
    xmpp_stanza_add_child_ex(stanza, BuildStanza(ctx, *child), 0);
  }
  return stanza;
}

// An element with the tag's name and attributes, no children yet.
std::shared_ptr<ChatElement> CopyTag(xmpp_stanza_t* tag) {
  auto element = ChatElement::Make(xmpp_stanza_get_name(tag));
  const int count = xmpp_stanza_get_attribute_count(tag);
  std::vector<const char*> attributes(static_cast<std::size_t>(count) * 2);
  const int filled = xmpp_stanza_get_attributes(tag, attributes.data(), count * 2);
  for (int i = 0; i + 1 < filled; i += 2) element->SetAttribute(attributes[i], attributes[i + 1]);
  return element;
}

// `to` sits at level `depth` (the root is level 1).
void CopyChildren(xmpp_stanza_t* from, ChatElement& to, int depth, int& dropped) {
  for (xmpp_stanza_t* child = xmpp_stanza_get_children(from); child; child = xmpp_stanza_get_next(child)) {
    if (xmpp_stanza_is_text(child)) {
      const char* text = xmpp_stanza_get_text_ptr(child);
      if (text && *text) to.AddChild(ChatElement::MakeText(text));
    } else if (xmpp_stanza_is_tag(child)) {
      if (depth + 1 > ChatElement::kMaxDepth) {
        ++dropped;
        continue;
      }
      auto element = to.AddChild(CopyTag(child));
      CopyChildren(child, *element, depth + 1, dropped);
    }
  }
}

}  // namespace

xmpp_stanza_t* ToStanza(xmpp_ctx_t* ctx, const ChatElement& element) { return BuildStanza(ctx, element); }

std::shared_ptr<ChatElement> FromStanza(xmpp_stanza_t* stanza, int* droppedLevels) {
  int dropped = 0;
  std::shared_ptr<ChatElement> root;
  if (xmpp_stanza_is_text(stanza)) {
    const char* text = xmpp_stanza_get_text_ptr(stanza);
    root = ChatElement::MakeText(text ? text : "");
  } else {
    root = CopyTag(stanza);
    CopyChildren(stanza, *root, 1, dropped);
  }
  if (droppedLevels) *droppedLevels = dropped;
  return root;
}

}  // namespace Vantor::Net::detail
