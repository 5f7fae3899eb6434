// ChatClient (the library thread) against a real XMPP server: the records it queues.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat_test_support.h"
#include "net/chat_client.h"

namespace {

using Vantor::Net::ChatClient;
using Vantor::Net::ChatElement;
using Vantor::Net::ChatLogin;
using Vantor::Net::ChatMsgReceive;
using Vantor::Net::ChatMsgType;
using namespace chat_test;

// A client with the records it handed out so far.
struct Client {
  ChatClient client;
  std::vector<ChatMsgReceive> records;

  void Take() {
    for (auto& record : client.TakeReceived()) records.push_back(std::move(record));
  }
  // The first record of that type whose "from" is `from` ("" = any), or null.
  const ChatMsgReceive* Find(ChatMsgType type, const std::string& from = {}) const {
    for (const auto& record : records)
      if (record.type == type && (from.empty() || (record.data && record.data->AttributeOr("from") == from)))
        return &record;
    return nullptr;
  }
};

class ChatClientTest : public ProsodyTest {
 protected:
  ChatLogin LoginOf(const Account& account) {
    ChatLogin login;
    login.server = ProsodyServer::kDomain;
    login.connectServer = "127.0.0.1";
    login.port = Server().Port();
    login.userName = account.name;
    login.password = account.password;
    login.resource = account.resource;
    login.trustedCertificates = Server().CaFile();
    return login;
  }

  void LogIn(Client& c, const Account& account) {
    c.client.Open(LoginOf(account));
    ASSERT_TRUE(WaitFor([&] { return c.Find(ChatMsgType::Login) != nullptr; }, [&] { c.Take(); }))
        << Server().LastError();
  }
};

TEST_F(ChatClientTest, PresenceReachesTheOtherSession) {
  Client alice;
  Client bob;
  LogIn(alice, kAlice);
  LogIn(bob, kBob);

  auto presence = ChatElement::Make("presence");
  presence->SetAttribute("to", kAlice.Full());
  presence->AddChild(ChatElement::Make("status"))->SetText("out for lunch");
  bob.client.Send(*presence);
  presence->Child("status")->SetText("changed after sending");  // the sent copy is not affected

  ASSERT_TRUE(WaitFor([&] { return alice.Find(ChatMsgType::Presence, kBob.Full()) != nullptr; }, [&] { alice.Take(); }));
  const ChatMsgReceive* received = alice.Find(ChatMsgType::Presence, kBob.Full());
  ASSERT_TRUE(received->data->Child("status"));
  EXPECT_EQ(received->data->Child("status")->GetText(), "out for lunch");
}

TEST_F(ChatClientTest, RecordsBeforeTheLoginAreDiscardedAndTheLoginComesFirst) {
  Client alice;
  LogIn(alice, kAlice);
  ASSERT_FALSE(alice.records.empty());
  EXPECT_EQ(alice.records.front().type, ChatMsgType::Login);
  EXPECT_TRUE(alice.client.IsLoggedIn());
  EXPECT_TRUE(alice.client.IsSecured());
}

TEST_F(ChatClientTest, ServerStreamErrorsComeWithTheClose) {
  Client alice;
  ChatLogin login = LoginOf(kAlice);
  login.server = "elsewhere.test";  // a domain this server does not serve
  alice.client.Open(login);
  ASSERT_TRUE(WaitFor([&] { return alice.Find(ChatMsgType::Close) != nullptr; }, [&] { alice.Take(); }));
  const ChatMsgReceive* close = alice.Find(ChatMsgType::Close);
  ASSERT_TRUE(close->data);
  EXPECT_EQ(close->data->GetName(), "error");
  EXPECT_TRUE(close->data->Child("host-unknown"));
  EXPECT_FALSE(alice.client.IsLoggedIn());
}

}  // namespace
