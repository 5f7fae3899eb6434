#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "javaside/java_runtime.h"
#include "javaside/message_receiver.h"
#include "javaside_test_support.h"

namespace javaside_test {
namespace {

class Inbox final : public engine::Component, public javaside::MessageReceiver {
 public:
  bool ReceiveJavaMessage(std::string_view method, const std::string& message) override {
    if (method == "explode") throw std::runtime_error("bad message");
    if (method != "onPush") return false;
    received.push_back(message);
    threads.push_back(std::this_thread::get_id());
    return true;
  }
  std::vector<std::string> received;
  std::vector<std::thread::id> threads;
};

class JavaMessageTest : public RuntimeTest {
 protected:
  JavaMessageTest() {
    inbox_ = World().CreateObject("PushTarget")->AddComponent<Inbox>();
    javaside::MessagePump::Ensure(World());
  }
  Inbox* inbox_;
};

TEST_F(JavaMessageTest, MessagesFromTheJavaThreadArriveOnTheMainThreadInTheNextFrame) {
  Runtime().PostToJavaThread([this] {
    Runtime().SendMessage("PushTarget", "onPush", "first");
    Runtime().SendMessage("PushTarget", "onPush", "second");
  });
  Runtime().WaitUntilIdle();
  EXPECT_TRUE(inbox_->received.empty());
  EXPECT_EQ(Runtime().PendingMessages(), 2u);
  Frame();
  EXPECT_EQ(inbox_->received, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(inbox_->threads[0], std::this_thread::get_id());
  EXPECT_EQ(Runtime().Calls().To("PushTarget", "onPush", javaside::CallRecord::Kind::Message).size(), 2u);
}

TEST_F(JavaMessageTest, UndeliverableMessagesAreWarnedAboutAndDropped) {
  Runtime().SendMessage("Nobody", "onPush", "x");
  Runtime().SendMessage("PushTarget", "unknownMethod", "x");
  Runtime().SendMessage("PushTarget", "explode", "x");
  Runtime().SendMessage("PushTarget", "onPush", "still delivered");
  EXPECT_EQ(Runtime().DeliverMessages(), 4u);
  EXPECT_TRUE(log_.Contains("SendMessage onPush: no active object named 'Nobody'"));
  EXPECT_TRUE(log_.Contains("SendMessage unknownMethod has no receiver on 'PushTarget'"));
  EXPECT_TRUE(log_.Contains("Exception in explode of 'PushTarget': bad message"));
  EXPECT_EQ(inbox_->received, (std::vector<std::string>{"still delivered"}));
}

TEST_F(JavaMessageTest, ThePumpIsMadeOncePerWorld) {
  EXPECT_EQ(javaside::MessagePump::Ensure(World()), javaside::MessagePump::Ensure(World()));
  EXPECT_NE(World().FindObject("JavaMessagePump"), nullptr);
}

}  // namespace
}  // namespace javaside_test
