#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "net/chat_element.h"

namespace {

using Vantor::Net::ChatElement;

TEST(ChatElement, SerialisesInOrderAndEscapesValuesAndText) {
  auto message = ChatElement::Make("message");
  message->SetAttribute("to", "bob@vantor.test/tablet");
  message->SetAttribute("type", "chat");
  message->SetAttribute("xml:lang", "a\"b'c<&>\n");
  message->AddChild(ChatElement::Make("body"))->SetText("1 < 2 & \"3\" > 'x'");
  message->AddChild(ChatElement::Make("active"))->SetAttribute("xmlns", "http://jabber.org/protocol/chatstates");
  message->SetAttribute("type", "normal");  // replaced in place, order kept

  EXPECT_EQ(message->ToString(),
            "<message to=\"bob@vantor.test/tablet\" type=\"normal\" xml:lang=\"a&quot;b&apos;c&lt;&amp;&gt;&#10;\">"
            "<body>1 &lt; 2 &amp; \"3\" &gt; 'x'</body>"
            "<active xmlns=\"http://jabber.org/protocol/chatstates\"/></message>");
}

TEST(ChatElement, ReadsAttributesChildrenAndText) {
  auto iq = ChatElement::Make("iq");
  iq->SetAttribute("type", "get");
  iq->AddChild(ChatElement::MakeText("a"));
  auto query = iq->AddChild(ChatElement::Make("query"));
  query->SetText("deep");
  iq->AddChild(ChatElement::MakeText("b"));
  iq->AddChild(ChatElement::Make("query"));

  EXPECT_EQ(iq->GetAttribute("type"), "get");
  EXPECT_EQ(iq->GetAttribute("id"), std::nullopt);
  EXPECT_EQ(iq->AttributeOr("id", "none"), "none");
  EXPECT_EQ(iq->GetText(), "ab");  // direct text only
  EXPECT_EQ(iq->Child("query"), query);
  EXPECT_EQ(iq->Child("missing"), nullptr);
  EXPECT_EQ(iq->Children().size(), 2u);
  EXPECT_EQ(iq->Nodes().size(), 4u);
  EXPECT_TRUE(iq->RemoveAttribute("type"));
  EXPECT_FALSE(iq->RemoveAttribute("type"));
  EXPECT_TRUE(iq->Attributes().empty());
}

TEST(ChatElement, RefusesNamesAndTextThatWouldBreakTheStream) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case names[] = {
      {"message", true}, {"xml:lang", true}, {"_x-1.2", true}, {"\xC3\xA9t\xC3\xA9", true},
      {"", false},       {"1a", false},      {"-a", false},    {"a b", false},
      {"a<b", false},    {"a=b", false},     {"a\"", false},   {"\xFF", false},
  };
  for (const Case& c : names) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChatElement::IsValidName(c.name), c.valid);
  }

  const Case texts[] = {
      {"plain", true},        {"tab\tline\nreturn\r", true}, {"\xE4\xBD\xA0\xE5\xA5\xBD", true},
      {"\xF0\x9F\x98\x80", true},  // an emoji (4 bytes)
      {"\x01", false},        {"\x1F", false},               {"\xC3", false},  // cut sequence
      {"\xC0\xAF", false},    // overlong '/'
      {"\xED\xA0\x80", false},  // a surrogate
      {"\xEF\xBF\xBE", false},  // U+FFFE
  };
  for (const Case& c : texts) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChatElement::IsValidText(c.name), c.valid);
  }

  auto body = ChatElement::Make("body");
  body->SetText("kept");
  body->SetAttribute("a", "kept");
  EXPECT_THROW(ChatElement::Make("bad name"), std::invalid_argument);
  EXPECT_THROW(body->SetText("bell\x07"), std::invalid_argument);
  EXPECT_THROW(body->SetAttribute("a", "\x01"), std::invalid_argument);
  EXPECT_THROW(body->SetAttribute("1", "v"), std::invalid_argument);
  EXPECT_THROW(body->SetName(""), std::invalid_argument);
  EXPECT_EQ(body->ToString(), "<body a=\"kept\">kept</body>");  // unchanged by the refusals
}

TEST(ChatElement, KeepsTreesFreeOfCyclesSharedBranchesAndExcessDepth) {
  auto root = ChatElement::Make("root");
  auto child = root->AddChild(ChatElement::Make("child"));
  auto grandchild = child->AddChild(ChatElement::Make("grandchild"));

  EXPECT_THROW(grandchild->AddChild(root), std::invalid_argument);   // a cycle
  EXPECT_THROW(child->AddChild(child), std::invalid_argument);       // itself
  EXPECT_THROW(root->AddChild(grandchild), std::invalid_argument);   // already has a parent
  EXPECT_THROW(root->AddChild(nullptr), std::invalid_argument);
  EXPECT_THROW(ChatElement::MakeText("t")->AddChild(ChatElement::Make("x")), std::invalid_argument);
  EXPECT_EQ(root->ToString(), "<root><child><grandchild/></child></root>");

  // SetText lets the old children go; a released child may join another tree.
  root->SetText("now text");
  EXPECT_NO_THROW(ChatElement::Make("other")->AddChild(child));

  // Depth: a chain of exactly kMaxDepth levels is fine; one more level is refused, from either end.
  auto top = ChatElement::Make("level");
  auto bottom = top;
  for (int level = 2; level <= ChatElement::kMaxDepth; ++level) bottom = bottom->AddChild(ChatElement::Make("level"));
  EXPECT_THROW(bottom->AddChild(ChatElement::Make("level")), std::invalid_argument);
  EXPECT_THROW(ChatElement::Make("above")->AddChild(top), std::invalid_argument);
  EXPECT_NO_THROW(top->ToString());
}

TEST(ChatElement, CloneSharesNothingWithTheOriginal) {
  auto message = ChatElement::Make("message");
  message->SetAttribute("to", "a@b");
  auto body = message->AddChild(ChatElement::Make("body"));
  body->SetText("original");

  auto copy = message->Clone();
  copy->SetAttribute("to", "c@d");
  copy->Child("body")->SetText("changed");
  copy->AddChild(ChatElement::Make("extra"));

  EXPECT_EQ(message->ToString(), "<message to=\"a@b\"><body>original</body></message>");
  EXPECT_EQ(copy->ToString(), "<message to=\"c@d\"><body>changed</body><extra/></message>");
  // The copy's nodes have parents of their own: they cannot be added elsewhere without a copy.
  EXPECT_THROW(ChatElement::Make("x")->AddChild(copy->Child("body")), std::invalid_argument);
}

}  // namespace
