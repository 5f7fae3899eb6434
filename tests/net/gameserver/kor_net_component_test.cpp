// KorNet and KorNetProxy as components of a running World: the per-frame step, the "KorNet" object,
// resume, destruction, and the probe handing its decision to KorNet::main().

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "link_fixture.h"
#include "net/kor_net.h"
#include "net/kor_net_proxy.h"
#include "net/reset_for_tests.h"
#include "test_support/temp_world.h"

namespace {

using namespace net_test;
using QNet::KorNet;
using QNet::KorNetProxy;

class KorNetComponentTest : public ::testing::Test {
 protected:
  bool FramesUntil(const std::function<bool()>& condition) {
    return WaitFor([&] {
      world_.Frame();
      return condition();
    });
  }

  vantor_test::TempWorld world_{{.prefix = "net-gameserver-", .resets = {&Vantor::Net::ResetForTests}}};
};

TEST_F(KorNetComponentTest, MainLivesOnThePersistentKorNetObjectAndDispatchesEachFrame) {
  KorNet* net = KorNet::main();
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(KorNet::main(), net);
  EXPECT_EQ(net->GetSceneObject(), KorNet::KorNetObj());
  EXPECT_EQ(net->GetSceneObject()->GetName(), "KorNet");
  EXPECT_TRUE(net->GetSceneObject()->SurvivesSceneLoad());
  KorNet* second = KorNet::New();
  EXPECT_NE(second, net);
  EXPECT_EQ(KorNet::main(), net);

  auto listener = std::make_shared<RecordingListener>();
  net->SetListener(listener);
  GameServerPeer peer(WithCode({}, true));
  net->Connect("127.0.0.1", peer.Port(), true);
  ASSERT_TRUE(FramesUntil([&] { return listener->packets.size() == 1; }));
  QNet::LuaPacket packet(500);
  packet.WriteString("through the component");
  net->Send(packet);
  ASSERT_TRUE(FramesUntil([&] { return listener->packets.size() == 2; }));
  EXPECT_EQ(listener->packets[1].ReadString(), "through the component");

  // Resume with the link gone closes a logged-in connection.
  net->Connection().SetLogin(true);
  peer.WaitForConnection(0, kPatience)->Close();
  ASSERT_TRUE(FramesUntil([&] { return !net->IsConnected(); }));
  const std::size_t before = listener->packets.size();
  world_->SendApplicationPause(false);
  ASSERT_TRUE(FramesUntil([&] { return listener->Count(QNet::kEventClosed) == 2; }));
  EXPECT_GT(listener->packets.size(), before);

  // Destroying the component disposes it; main() then makes a new one.
  world_->DestroyImmediate(net);
  KorNet* fresh = KorNet::main();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsConnected());
}

TEST_F(KorNetComponentTest, ProxyConnectsMainToTheFastestAddress) {
  TwoListeners listeners(/*firstReleased=*/false, /*secondReleased=*/true);
  PeerOptions options;
  options.bindAddress = "127.0.0.2";
  GameServerPeer game(options);

  auto listener = std::make_shared<RecordingListener>();
  KorNet::main()->SetListener(listener);
  KorNetProxy* proxy = KorNetProxy::main();
  ASSERT_NE(proxy, nullptr);
  EXPECT_FALSE(proxy->IsEnabled());
  proxy->Connect("127.0.0.1,127.0.0.2", game.Port(), listeners.Port(), false);
  EXPECT_TRUE(proxy->IsEnabled());
  ASSERT_TRUE(FramesUntil([&] { return listener->Count(QNet::kEventConnected) == 1; }));
  EXPECT_FALSE(proxy->IsEnabled());
  EXPECT_EQ(KorNet::main()->Host(), "127.0.0.2");
  EXPECT_EQ(KorNet::main()->Port(), game.Port());
  EXPECT_NE(game.WaitForConnection(0, kPatience), nullptr);
}

TEST_F(KorNetComponentTest, ProxyWithNoAddressGivesEventFour) {
  auto listener = std::make_shared<RecordingListener>();
  KorNet::main()->SetListener(listener);
  KorNetProxy::main()->SetPingTimeoutMilliSeconds(50);
  KorNetProxy::main()->Connect("", 4000, UnusedPort(), false);
  ASSERT_TRUE(FramesUntil([&] { return listener->Count(QNet::kEventConnectFailed) == 1; }));
  EXPECT_FALSE(KorNetProxy::main()->IsEnabled());
}

}  // namespace
