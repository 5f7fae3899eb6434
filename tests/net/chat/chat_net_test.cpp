// ChatNet without a server: the main session object, sending without a connection, bad arguments.
#include <gtest/gtest.h>

#include <stdexcept>

#include "chat_test_support.h"
#include "engine/core/scene_object.h"
#include "net/chat_net.h"

namespace {

using Vantor::Net::ChatElement;
using Vantor::Net::ChatNet;
using namespace chat_test;

TEST(ChatNet, MainIsOneSessionOnASurvivingObjectNamedChatNet) {
  FrameWorld world;
  ChatNet* main = ChatNet::Main();
  ASSERT_TRUE(main);
  EXPECT_EQ(ChatNet::Main(), main);
  EXPECT_EQ(main->GetSceneObject()->GetName(), "ChatNet");
  EXPECT_TRUE(main->GetSceneObject()->SurvivesSceneLoad());
  EXPECT_EQ(main->port, 5222);
  EXPECT_EQ(main->timeoutMilliSeconds, 8000);

  world.World().Destroy(main->GetSceneObject());
  world.Frame();
  ChatNet* again = ChatNet::Main();  // a destroyed session is replaced, not reused
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->IsAlive());
}

TEST(ChatNet, SendingBeforeAnyConnectLogsAndSendsNothing) {
  FrameWorld world;
  ChatNet* chat = world.World().CreateObject("chat")->AddComponent<ChatNet>();
  LogCapture log;
  chat->Send(ChatElement::Make("presence"));
  EXPECT_TRUE(log.Contains("Error: Mail chat net is null.."));
  EXPECT_FALSE(chat->IsLoggedIn());

  // A request sent without a connection still ends: with a time-out.
  chat->timeoutMilliSeconds = 20;
  std::vector<std::string> errors;
  chat->SendAndWait(ChatElement::Make("iq"), [] {}, [&](const std::string& e) { errors.push_back(e); });
  ASSERT_TRUE(world.RunUntil([&] { return !errors.empty(); }));
  EXPECT_EQ(errors, std::vector<std::string>{"timeout"});
  EXPECT_EQ(chat->WaitingCount(), 0u);
}

TEST(ChatNet, RefusesNullElementsAndSurvivesThrowingCallbacks) {
  FrameWorld world;
  ChatNet* chat = world.World().CreateObject("chat")->AddComponent<ChatNet>();
  EXPECT_THROW(chat->Send(nullptr), std::invalid_argument);
  EXPECT_THROW(chat->SendAndWait(nullptr, {}, {}), std::invalid_argument);
  EXPECT_EQ(chat->WaitingCount(), 0u);

  // Two timed-out requests: the first callback throws, the second still runs.
  chat->timeoutMilliSeconds = 1;
  int second = 0;
  chat->SendAndWait(ChatElement::Make("iq"), {}, [](const std::string&) { throw std::runtime_error("script error"); });
  chat->SendAndWait(ChatElement::Make("iq"), {}, [&](const std::string&) { ++second; });
  LogCapture log;
  ASSERT_TRUE(world.RunUntil([&] { return second == 1; }));
  EXPECT_TRUE(log.Contains("chat: errorCallBack failed: script error"));
}

}  // namespace
