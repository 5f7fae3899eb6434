// Conversion between ChatElement trees and library stanzas (the library thread's edge).
#include <gtest/gtest.h>
#include <strophe.h>

#include <string>

#include "chat_stanza.h"
#include "net/chat_element.h"

namespace {

using Vantor::Net::ChatElement;
using Vantor::Net::detail::FromStanza;
using Vantor::Net::detail::ToStanza;

// Owns one library context for each test. Stanzas made with it have to be released in the test
// body, before the destructor frees the context.
class ChatStanzaTest : public ::testing::Test {
 protected:
  // The null arguments select the library's default allocator and no logging.
  ChatStanzaTest() : ctx_(xmpp_ctx_new(nullptr, nullptr)) {}
  ~ChatStanzaTest() override { xmpp_ctx_free(ctx_); }

  std::string Text(xmpp_stanza_t* stanza) {
    char* buffer = nullptr;
    size_t length = 0;
    xmpp_stanza_to_text(stanza, &buffer, &length);
    std::string text(buffer, length);
    // The library allocated the buffer through this context, so it is freed through the same one
    // after the copy.
    xmpp_free(ctx_, buffer);
    return text;
  }

  xmpp_ctx_t* ctx_;
};

TEST_F(ChatStanzaTest, ElementsBecomeStanzasAndBackWithoutLoss) {
  auto message = ChatElement::Make("message");
  message->SetAttribute("to", "bob@vantor.test/tablet");
  message->SetAttribute("type", "chat");
  message->AddChild(ChatElement::Make("body"))->SetText("a <b> & \"c\" \xE4\xBD\xA0");
  auto x = message->AddChild(ChatElement::Make("x"));
  x->SetAttribute("xmlns", "jabber:x:data");
  // Text on both sides of a child element tests mixed content, where the order of text and
  // elements matters.
  x->AddChild(ChatElement::MakeText("before"));
  x->AddChild(ChatElement::Make("field"))->SetAttribute("var", "1");
  x->AddChild(ChatElement::MakeText("after"));

  xmpp_stanza_t* stanza = ToStanza(ctx_, *message);
  EXPECT_STREQ(xmpp_stanza_get_name(stanza), "message");
  EXPECT_STREQ(xmpp_stanza_get_attribute(stanza, "to"), "bob@vantor.test/tablet");
  xmpp_stanza_t* body = xmpp_stanza_get_child_by_name(stanza, "body");
  ASSERT_TRUE(body);
  // Returns a newly allocated copy that the caller has to free.
  char* bodyText = xmpp_stanza_get_text(body);
  EXPECT_STREQ(bodyText, "a <b> & \"c\" \xE4\xBD\xA0");
  xmpp_free(ctx_, bodyText);

  // Through the library's own serialisation and parser, as on the wire.
  xmpp_stanza_t* parsed = xmpp_stanza_new_from_string(ctx_, Text(stanza).c_str());
  ASSERT_TRUE(parsed);
  auto back = FromStanza(parsed);
  EXPECT_EQ(back->AttributeOr("to"), "bob@vantor.test/tablet");
  EXPECT_EQ(back->Child("body")->GetText(), "a <b> & \"c\" \xE4\xBD\xA0");
  auto backX = back->Child("x");
  ASSERT_TRUE(backX);
  EXPECT_EQ(backX->AttributeOr("xmlns"), "jabber:x:data");
  // GetText joins the element's own text pieces and passes over the field between them.
  EXPECT_EQ(backX->GetText(), "beforeafter");
  EXPECT_EQ(backX->Child("field")->AttributeOr("var"), "1");
  xmpp_stanza_release(parsed);
  xmpp_stanza_release(stanza);
}

TEST_F(ChatStanzaTest, ReceivedNestingPastTheDepthLimitIsLeftOut) {
  // Six levels too many, so that a whole chain, not just one element, lies past the limit.
  const int levels = ChatElement::kMaxDepth + 6;
  std::string xml;
  for (int i = 0; i < levels; ++i) xml += "<a>";
  xml += "deep";
  for (int i = 0; i < levels; ++i) xml += "</a>";
  xmpp_stanza_t* parsed = xmpp_stanza_new_from_string(ctx_, xml.c_str());
  ASSERT_TRUE(parsed);

  int dropped = 0;
  auto root = FromStanza(parsed, &dropped);
  xmpp_stanza_release(parsed);
  // The element at level kMaxDepth + 1 is cut off with the five levels and the text inside it,
  // which counts as 1 and not 6.
  EXPECT_EQ(dropped, 1);  // the one subtree that starts past the limit
  int depth = 0;
  // The root counts as level 1. The walk comes after the stanza's release, so the tree has to
  // stand on its own.
  for (auto node = root; node; node = node->Child("a")) ++depth;
  EXPECT_EQ(depth, ChatElement::kMaxDepth);
}

}  // namespace
