// The ping gate (driven by engine time) and the sync barrier, against the peer.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "link_fixture.h"

namespace {

using namespace net_test;
using QNet::Packet;

std::vector<int> FrameTypes(const PeerConnection& server) {
  std::vector<int> types;
  for (const PeerFrame& frame : server.Frames()) types.push_back(frame.type);
  return types;
}

TEST(PingGateTest, SendAfterSilencePingsFirstAndTheAnswerLetsThePacketGo) {
  Link link(true);
  link.Establish();  // event 1 dispatched at engine time 0
  link.connection.SetLogin(true);
  link.clock.engineTime = 10.5;
  Packet packet(40);
  link.connection.Send(packet);
  EXPECT_TRUE(link.connection.PingGateOpen());
  ASSERT_TRUE(link.Pump([&] { return link.listener.Count(40) == 1; }));
  EXPECT_EQ(FrameTypes(*link.server), (std::vector<int>{QNet::kPingPacket, 40}));
  EXPECT_FALSE(link.connection.PingGateOpen());
  EXPECT_EQ(link.listener.Count(QNet::kPingPacket), 0);  // the answer is not handed to the scripts
}

TEST(PingGateTest, NoPingBeforeLoginOrWithinTheSilenceAllowed) {
  Link link(false);
  link.Establish();
  link.clock.engineTime = 30;  // silent for long, but not logged in
  Packet first(41);
  link.connection.Send(first);
  link.connection.SetLogin(true);
  ASSERT_TRUE(link.Pump([&] { return link.listener.Count(41) == 1; }));  // dispatch at 30 resets the gate
  link.clock.engineTime = 39.5;
  Packet second(42);
  link.connection.Send(second);
  ASSERT_TRUE(link.Pump([&] { return link.listener.Count(42) == 1; }));
  EXPECT_EQ(FrameTypes(*link.server), (std::vector<int>{41, 42}));
}

TEST(PingGateTest, UnansweredPingHoldsSendsThenClosesTheLink) {
  Link link(false);
  link.Establish();
  link.connection.SetLogin(true);
  link.connection.settings.timeoutMilliSeconds = 0;
  link.server->SetStalled(true);
  link.clock.engineTime = 11;
  Packet held(43);
  link.connection.Send(held);
  ASSERT_TRUE(link.server->WaitForFrames(1, kPatience));
  for (double t = 11; t <= 21; t += 0.5) {  // the gate waits up to 10 s of engine time
    link.clock.engineTime = t;
    link.connection.Tick(link.listener);
  }
  EXPECT_TRUE(link.connection.IsConnected());
  link.clock.engineTime = 21.5;
  ASSERT_TRUE(link.Pump([&] { return link.listener.packets.size() == 3; }));
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{1, QNet::kEventClosed, QNet::kEventConnectFailed}));
  ASSERT_TRUE(link.server->WaitForClientClose(kPatience));
  EXPECT_EQ(FrameTypes(*link.server), (std::vector<int>{QNet::kPingPacket}));  // the held packet never went
}

TEST(SyncBarrierTest, HoldsPacketsUntilTheAnswerAndLetsFailuresThrough) {
  PeerOptions options;
  options.answerBarriers = false;
  Link link(true, options);
  link.Establish();
  Packet barrier(QNet::kSyncBarrierPacket);
  link.connection.Send(barrier);
  EXPECT_TRUE(link.connection.IsSync());
  ASSERT_TRUE(link.server->WaitForFrames(1, kPatience));
  link.server->SendFrames({PeerFrame{60, {}}, PeerFrame{QNet::kPingPacket, {}}, PeerFrame{61, {}}});
  ASSERT_TRUE(link.Pump([&] { return link.connection.HeldCount() == 3; }));
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{1}));

  link.connection.NetEvent(QNet::kEventConnectFailed);  // events 2 and 4 pass at once
  ASSERT_TRUE(link.Pump([&] { return link.listener.packets.size() == 2; }));
  EXPECT_EQ(link.connection.HeldCount(), 3u);

  link.server->Send(PeerFrame{QNet::kSyncBarrierPacket, {}});
  ASSERT_TRUE(link.Pump([&] { return link.listener.Count(QNet::kSyncBarrierPacket) == 1; }));
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{1, 4, 60, QNet::kPingPacket, 61, QNet::kSyncBarrierPacket}));
  EXPECT_FALSE(link.connection.IsSync());
  EXPECT_EQ(link.connection.HeldCount(), 0u);
}

TEST(SyncBarrierTest, HeldPacketsNeverReachALaterLink) {
  // How the link ends, and when the event 2 of a lost link is dispatched: after a poll that saw the
  // link down, or (forced here by a handler that waits for the loss within the same dispatch) in a
  // frame whose poll still saw it up. The event-2 handler reconnects, as scripts do.
  enum class Ending { CloseByScript, LostSeenByThePoll, LostBeforeThePollSawIt };
  const std::pair<Ending, const char*> endings[] = {{Ending::CloseByScript, "Close by script"},
                                                    {Ending::LostSeenByThePoll, "lost, seen by the poll"},
                                                    {Ending::LostBeforeThePollSawIt, "lost, before the poll saw it"}};
  for (const auto& [ending, name] : endings) {
    SCOPED_TRACE(name);
    PeerOptions options;
    options.answerBarriers = false;
    Link link(false, options);
    link.Establish();
    link.connection.settings.netHandlerTimeoutMilliSeconds = 60000;  // one dispatch takes all that is queued
    Packet barrier(QNet::kSyncBarrierPacket);
    link.connection.Send(barrier);
    ASSERT_TRUE(link.server->WaitForFrames(1, kPatience));
    link.server->Send(PeerFrame{62, {}});
    ASSERT_TRUE(link.Pump([&] { return link.connection.HeldCount() == 1; }));
    link.listener.onPacket = [&](Packet& packet) {
      if (packet.Type() == QNet::kEventConnectFailed) {  // passes the barrier: lose the link meanwhile
        link.server->Close();
        for (auto until = std::chrono::steady_clock::now() + kPatience;
             link.connection.IsConnected() && std::chrono::steady_clock::now() < until;)
          std::this_thread::yield();
      }
      if (packet.Type() == QNet::kEventClosed) link.connection.Connect("127.0.0.1", link.peer.Port(), false);
    };
    switch (ending) {
      case Ending::CloseByScript:
        link.connection.Close();
        break;
      case Ending::LostSeenByThePoll:
        link.server->Close();
        for (auto until = std::chrono::steady_clock::now() + kPatience;
             link.connection.IsConnected() && std::chrono::steady_clock::now() < until;)
          std::this_thread::yield();
        break;
      case Ending::LostBeforeThePollSawIt:
        link.connection.NetEvent(QNet::kEventConnectFailed);
        break;
    }
    ASSERT_TRUE(link.Pump([&] { return link.listener.Count(QNet::kEventConnected) == 2; }));
    EXPECT_FALSE(link.connection.IsSync());
    EXPECT_EQ(link.connection.HeldCount(), 0u);
    link.peer.WaitForConnection(1, kPatience)->Send(PeerFrame{63, {}});
    ASSERT_TRUE(link.Pump([&] { return link.listener.Count(63) == 1; }));
    EXPECT_EQ(link.listener.Count(62), 0);
    EXPECT_EQ(link.listener.Count(QNet::kEventClosed), 1);
  }
}

}  // namespace
