// The game-server connection against the loopback peer: handshake with and without coding, packets both
// ways, the connection events in order with the data, parallel coded links, and the dispatch rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_server_peer.h"
#include "net/lua_packet.h"
#include "net/net_connection.h"
#include "net/packet_types.h"
#include "link_fixture.h"

namespace {

using namespace net_test;
using QNet::NetConnection;
using QNet::Packet;


Packet DataPacket(int type, const std::string& text, int number) {
  Packet packet(type);
  packet.WriteString(text);
  packet.WriteInt(number);
  return packet;
}

class ConnectionTest : public ::testing::TestWithParam<bool> {};

TEST_P(ConnectionTest, HandshakeThenPacketsBothWays) {
  const bool code = GetParam();
  Link link(code);
  link.Establish();
  EXPECT_TRUE(link.connection.IsConnected());
  EXPECT_EQ(link.connection.DnsHost(), "127.0.0.1");
  // The seed packet never reaches the scripts, and event 1 comes exactly once.
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{QNet::kEventConnected}));

  std::vector<Packet> sent;
  for (int i = 0; i < 20; ++i) sent.push_back(DataPacket(1000 + i, std::string(i * 37, 'a' + i % 26), i * 1000));
  for (Packet& packet : sent) link.connection.Send(packet);
  ASSERT_TRUE(PumpUntil(link.connection, link.listener, [&] { return link.listener.packets.size() == 21; }));

  // What the peer decoded is exactly what was sent, and the echoes read back field by field.
  ASSERT_TRUE(link.server->WaitForFrames(20, kPatience));
  const std::vector<PeerFrame> frames = link.server->Frames();
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].type, 1000 + i);
    EXPECT_EQ(frames[i].payload, PayloadOf(sent[i]));
    Packet& echo = link.listener.packets[i + 1];
    EXPECT_EQ(echo.Type(), 1000 + i);
    EXPECT_EQ(echo.ReadString(), std::string(i * 37, 'a' + i % 26));
    EXPECT_EQ(echo.ReadInt(), i * 1000);
  }
}

TEST_P(ConnectionTest, TwoLinksInParallelKeepTheirOwnCoderState) {
  const bool code = GetParam();
  GameServerPeer peer(WithCode({}, code));
  TestClock clock;
  NetConnection first(clock.Make()), second(clock.Make());
  RecordingListener firstListener, secondListener;
  first.Connect("127.0.0.1", peer.Port(), code);
  second.Connect("127.0.0.1", peer.Port(), code);
  auto established = [&] {
    first.Tick(firstListener);
    second.Tick(secondListener);
    return firstListener.Count(QNet::kEventConnected) == 1 && secondListener.Count(QNet::kEventConnected) == 1;
  };
  ASSERT_TRUE(WaitFor(established));
  ASSERT_NE(peer.WaitForConnection(1, kPatience), nullptr);
  EXPECT_NE(peer.WaitForConnection(0, kPatience)->Seed(), peer.WaitForConnection(1, kPatience)->Seed());

  constexpr int kRounds = 200;
  for (int i = 0; i < kRounds; ++i) {
    Packet a = DataPacket(1, "first", i);
    Packet b = DataPacket(2, std::string(static_cast<std::size_t>(i % 50), 'b'), -i);
    first.Send(a);
    second.Send(b);
  }
  ASSERT_TRUE(WaitFor([&] {
    first.Tick(firstListener);
    second.Tick(secondListener);
    return firstListener.packets.size() == kRounds + 1 && secondListener.packets.size() == kRounds + 1;
  }));
  for (int i = 0; i < kRounds; ++i) {
    Packet& a = firstListener.packets[i + 1];
    Packet& b = secondListener.packets[i + 1];
    ASSERT_EQ(a.Type(), 1);
    ASSERT_EQ(a.ReadString(), "first");
    ASSERT_EQ(a.ReadInt(), i);
    ASSERT_EQ(b.Type(), 2);
    ASSERT_EQ(b.ReadString(), std::string(static_cast<std::size_t>(i % 50), 'b'));
    ASSERT_EQ(b.ReadInt(), -i);
  }
}

// Some 80 KiB of frames queued at once: the send thread takes them in a batch or two, each longer than
// one write, so the writes cut frames anywhere.
TEST_P(ConnectionTest, FramesQueuedTogetherArriveWholeWhateverTheWritesCut) {
  Link link(GetParam());
  link.Establish();
  std::vector<std::size_t> sizes;
  for (std::size_t i = 0; i < 40; ++i) {
    sizes.push_back(i % 5 == 4 ? 1 : (i * 997) % (Packet::BufferSize - 8) + 1);
  }
  std::vector<Packet> sent;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    Bytes payload(sizes[i]);
    for (std::size_t b = 0; b < payload.size(); ++b) payload[b] = static_cast<std::uint8_t>(b * 31 + i);
    Packet packet(2000 + static_cast<int>(i));
    packet.WriteBytes(payload);
    sent.push_back(std::move(packet));
  }
  for (Packet& packet : sent) link.connection.Send(packet);
  ASSERT_TRUE(link.Pump([&] { return link.listener.packets.size() == sizes.size() + 1; }));
  ASSERT_TRUE(link.server->WaitForFrames(static_cast<int>(sizes.size()), kPatience));
  const std::vector<PeerFrame> frames = link.server->Frames();
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frames[i].payload, PayloadOf(sent[i]));
    Packet& echo = link.listener.packets[i + 1];
    EXPECT_EQ(echo.Type(), 2000 + static_cast<int>(i));
    EXPECT_EQ(echo.ReadBytes(static_cast<int>(sizes[i])), PayloadOf(sent[i]));
  }
}

INSTANTIATE_TEST_SUITE_P(Coding, ConnectionTest, ::testing::Values(false, true),
                         [](const auto& testCase) { return testCase.param ? "Coded" : "Plain"; });

TEST(ConnectionEventsTest, RefusedConnectIsEventFourThenTheWatchRaisesItAgain) {
  TestClock clock;
  NetConnection connection(clock.Make());
  RecordingListener listener;
  connection.settings.timeoutMilliSeconds = 50;
  connection.Connect("127.0.0.1", UnusedPort(), false);
  ASSERT_TRUE(PumpUntil(connection, listener, [&] { return listener.packets.size() == 2; }));
  EXPECT_EQ(listener.Types(), (std::vector<int>{QNet::kEventConnectFailed, QNet::kEventConnectFailed}));
  EXPECT_FALSE(connection.IsBegin());
  EXPECT_FALSE(connection.IsConnected());
}

TEST(ConnectionEventsTest, FallbackHostIsTriedOnceInsteadOfEventFour) {
  GameServerPeer peer;  // listens on 127.0.0.1 only
  TestClock clock;
  NetConnection connection(clock.Make());
  RecordingListener listener;
  // Nothing listens on 127.0.0.3 at the peer's port, and an empty host cannot resolve.
  for (const std::string host : {"127.0.0.3", ""}) {
    SCOPED_TRACE(host);
    listener.packets.clear();
    connection.Connect(host, "127.0.0.1", peer.Port(), false);
    ASSERT_TRUE(PumpUntil(connection, listener, [&] { return !listener.packets.empty(); }));
    EXPECT_EQ(listener.Types(), (std::vector<int>{QNet::kEventConnected}));
    EXPECT_EQ(connection.Host(), "127.0.0.1");
    EXPECT_EQ(connection.Host2(), "");
  }
}

TEST(ConnectionEventsTest, LinkLostByThePeerIsEventTwoThenFour) {
  Link link(false);
  link.Establish();
  link.connection.settings.timeoutMilliSeconds = 0;
  Packet data = DataPacket(7, "last words", 1);
  link.server->Send(PeerFrame{7, PayloadOf(data)});
  link.server->Close();
  ASSERT_TRUE(PumpUntil(link.connection, link.listener, [&] { return link.listener.packets.size() == 4; }));
  // The data that arrived before the loss comes first.
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{1, 7, QNet::kEventClosed, QNet::kEventConnectFailed}));
  EXPECT_FALSE(link.connection.IsConnected());
  EXPECT_FALSE(link.connection.IsBegin());
}

TEST(ConnectionEventsTest, CloseIsEventTwoThenFourAndDisposeStopsTheWatch) {
  {
    Link link(true);
    link.Establish();
    link.connection.settings.timeoutMilliSeconds = 0;
    link.connection.Close();
    EXPECT_FALSE(link.connection.IsConnected());
    ASSERT_TRUE(link.server->WaitForClientClose(kPatience));
    ASSERT_TRUE(PumpUntil(link.connection, link.listener, [&] { return link.listener.packets.size() == 3; }));
    EXPECT_EQ(link.listener.Types(), (std::vector<int>{1, QNet::kEventClosed, QNet::kEventConnectFailed}));
  }
  {
    Link link(false);
    link.Establish();
    link.connection.settings.timeoutMilliSeconds = 0;
    link.connection.Dispose();
    for (int frame = 0; frame < 5; ++frame) link.connection.Tick(link.listener);
    EXPECT_EQ(link.listener.Types(), (std::vector<int>{1, QNet::kEventClosed}));
  }
}

TEST(ConnectionEventsTest, ReconnectIsEventThreeThenOne) {
  Link link(false);
  link.Establish();
  link.connection.ReConnect();
  ASSERT_TRUE(PumpUntil(link.connection, link.listener, [&] { return link.listener.packets.size() == 3; }));
  // The old link ends quietly: no event 2 for it.
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{1, QNet::kEventReconnecting, QNet::kEventConnected}));
  EXPECT_NE(link.peer.WaitForConnection(1, kPatience), nullptr);
  EXPECT_TRUE(link.server->WaitForClientClose(kPatience));
}

TEST(ConnectionEventsTest, CodedHandshakeWithoutSeedTimesOutWithoutEventTwo) {
  PeerOptions options;
  options.sendSeed = false;
  Link link(true, options);
  link.connection.settings.timeoutMilliSeconds = 200;
  link.connection.Connect("127.0.0.1", link.peer.Port(), true);
  ASSERT_TRUE(PumpUntil(link.connection, link.listener, [&] { return link.listener.packets.size() == 2; }));
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{QNet::kEventConnectFailed, QNet::kEventConnectFailed}));
  EXPECT_TRUE(link.peer.WaitForConnection(0, kPatience)->WaitForClientClose(kPatience));
}

// The handshake fails while a handler runs, so the link goes down between the frame's poll and its
// connect watch: the failure still gets its event 4 before the watch's own.
TEST(ConnectionEventsTest, AHandshakeThatFailsWhileAHandlerRunsKeepsItsEventFour) {
  PeerOptions options;
  options.sendSeed = false;
  Link link(false, options);  // the peer only relays; the client waits for a seed that never comes
  link.connection.settings.timeoutMilliSeconds = 200;
  link.connection.Connect("127.0.0.1", link.peer.Port(), true);
  const std::shared_ptr<PeerConnection> server = link.peer.WaitForConnection(0, kPatience);
  ASSERT_NE(server, nullptr);
  link.listener.onPacket = [&](QNet::Packet& packet) {
    if (packet.Type() == 2000) WaitFor([&] { return !link.connection.IsConnected(); });
  };
  server->SendRaw(vantor::peer::EncodeFrame(PeerFrame{2000, {1, 2, 3}}));  // before any seed: uncoded
  ASSERT_TRUE(link.Pump([&] { return link.listener.packets.size() >= 2; }));
  for (int frame = 0; frame < 5; ++frame) link.connection.Tick(link.listener);
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{2000, QNet::kEventConnectFailed, QNet::kEventConnectFailed}));
}

TEST(ConnectionEventsTest, CodedFramesThatArriveInTheSeedPacketsReadAreDecoded) {
  // The peer only relays: the test writes the seed packet and coded frames after it in one write, so
  // that the client reads coded bytes together with the uncoded seed.
  PeerOptions options;
  options.sendSeed = false;
  Link link(false, options);
  link.connection.Connect("127.0.0.1", link.peer.Port(), true);
  const std::shared_ptr<PeerConnection> server = link.peer.WaitForConnection(0, kPatience);
  ASSERT_NE(server, nullptr);
  constexpr std::uint32_t kSeed = 0x01020304;
  Bytes stream = vantor::peer::EncodeFrame(PeerFrame{QNet::kSeedPacket, {1, 2, 3, 4}});
  Bytes coded;
  for (int i = 0; i < 3; ++i) {
    const Bytes frame = vantor::peer::EncodeFrame(PeerFrame{2000 + i, Bytes(100 + i * 70, static_cast<std::uint8_t>(i))});
    coded.insert(coded.end(), frame.begin(), frame.end());
  }
  QNet::Encoder(kSeed, QNet::CoderRole::Server).Encode(coded);
  stream.insert(stream.end(), coded.begin(), coded.end());
  server->SendRaw(stream);
  ASSERT_TRUE(link.Pump([&] { return link.listener.packets.size() == 4; }));
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{QNet::kEventConnected, 2000, 2001, 2002}));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto bytes = link.listener.packets[i + 1].ReadBytes(100 + i * 70);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, Bytes(100 + i * 70, static_cast<std::uint8_t>(i)));
  }
}

TEST(ConnectionSendTest, SendWithoutALinkOrOfAReceivedPacketIsDropped) {
  TestClock clock;
  NetConnection connection(clock.Make());
  Packet packet = DataPacket(5, "x", 1);
  connection.Send(packet);  // nothing to send on: logged and dropped

  Link link(false);
  link.Establish();
  const std::vector<std::uint8_t> typeOnly = {0, 0, 0, 9};
  Packet received;
  received.Set(4, typeOnly, 0);
  link.connection.Send(received);  // not an outgoing packet: dropped
  Packet marker = DataPacket(6, "after", 2);
  link.connection.Send(marker);
  link.connection.Send(marker);  // the caller's packet is untouched by coding and may go again
  ASSERT_TRUE(link.server->WaitForFrames(2, kPatience));
  const auto frames = link.server->Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].type, 6);
  EXPECT_EQ(frames[1].payload, frames[0].payload);
}

TEST(ConnectionDispatchTest, HandlerErrorsReachTheErrorCallbackAndDispatchGoesOn) {
  Link link(false);
  link.Establish();
  link.listener.onPacket = [](Packet& packet) {
    if (packet.Type() == 50) throw QNet::HandlerError("boom", "stack: netHandler:3");
    if (packet.Type() == 51) throw std::runtime_error("plain failure");
  };
  link.server->SendFrames({PeerFrame{50, {}}, PeerFrame{51, {}}, PeerFrame{52, {}}});
  ASSERT_TRUE(PumpUntil(link.connection, link.listener, [&] { return link.listener.packets.size() == 4; }));
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{1, 50, 51, 52}));
  ASSERT_EQ(link.listener.errors.size(), 2u);
  EXPECT_EQ(link.listener.errors[0], (std::pair<std::string, std::string>{"boom", "stack: netHandler:3"}));
  EXPECT_EQ(link.listener.errors[1], (std::pair<std::string, std::string>{"plain failure", ""}));
}

TEST(ConnectionDispatchTest, WithoutAHandlerPacketsAreDropped) {
  Link link(false);
  link.listener.hasHandler = false;
  link.connection.Connect("127.0.0.1", link.peer.Port(), false);
  auto server = link.peer.WaitForConnection(0, kPatience);
  ASSERT_NE(server, nullptr);
  server->Send(PeerFrame{9, {}});
  ASSERT_TRUE(WaitFor([&] { return link.connection.QueuedCount() == 2; }));  // event 1 and packet 9
  ASSERT_TRUE(PumpUntil(link.connection, link.listener, [&] { return link.connection.QueuedCount() == 0; }));
  link.listener.hasHandler = true;
  link.connection.NetEvent(3);
  link.connection.Tick(link.listener);
  EXPECT_EQ(link.listener.Types(), (std::vector<int>{3}));
}

TEST(ConnectionDispatchTest, BudgetBoundsEachFrameAndAtLeastOnePacketGoes) {
  Link link(true);
  auto now = std::chrono::steady_clock::now();
  QNet::NetClock clock = link.clock.Make();
  clock.now = [&now] { return now; };
  NetConnection connection(clock);
  connection.Connect("127.0.0.1", link.peer.Port(), true);
  ASSERT_TRUE(PumpUntil(connection, link.listener, [&] { return link.listener.packets.size() == 1; }));
  auto server = link.peer.WaitForConnection(0, kPatience);

  constexpr int kFlood = 40;
  server->Flood(kFlood, 77, 64);
  ASSERT_TRUE(WaitFor([&] { return connection.QueuedCount() == kFlood; }));

  // Each packet costs 4 ms of the 10 ms budget: three per frame (the third crosses the budget).
  link.listener.onPacket = [&now](Packet&) { now += std::chrono::milliseconds(4); };
  std::vector<std::size_t> perFrame;
  while (connection.QueuedCount() > 0) {
    const std::size_t before = link.listener.packets.size();
    connection.Tick(link.listener);
    perFrame.push_back(link.listener.packets.size() - before);
  }
  ASSERT_EQ(perFrame.size(), 14u);
  for (std::size_t i = 0; i + 1 < perFrame.size(); ++i) EXPECT_EQ(perFrame[i], 3u);
  EXPECT_EQ(perFrame.back(), 1u);

  // A budget already spent by the first packet still lets that one packet through every frame.
  server->Flood(3, 78, 4);
  ASSERT_TRUE(WaitFor([&] { return connection.QueuedCount() == 3; }));
  link.listener.onPacket = [&now](Packet&) { now += std::chrono::milliseconds(50); };
  for (int frame = 0; frame < 3; ++frame) {
    const std::size_t before = link.listener.packets.size();
    connection.Tick(link.listener);
    EXPECT_EQ(link.listener.packets.size() - before, 1u);
  }
  // In order, every one of them.
  for (int i = 0; i < kFlood; ++i) {
    Packet& p = link.listener.packets[static_cast<std::size_t>(1 + i)];
    ASSERT_EQ(p.Type(), 77);
    ASSERT_EQ(p.ReadInt(), i);
  }
}

TEST(ConnectionDispatchTest, IntervalCallbackFollowsEngineTime) {
  Link link(false);
  link.listener.hasInterval = true;
  link.Establish();
  link.connection.settings.pingDelay = 5;
  link.clock.engineTime = 4;
  link.connection.Tick(link.listener);
  EXPECT_EQ(link.listener.intervalCalls, 0);
  link.clock.engineTime = 5.5;
  link.connection.Tick(link.listener);
  link.connection.Tick(link.listener);
  EXPECT_EQ(link.listener.intervalCalls, 1);
  link.clock.engineTime = 10.75;
  link.connection.Tick(link.listener);
  EXPECT_EQ(link.listener.intervalCalls, 2);
}

}  // namespace
