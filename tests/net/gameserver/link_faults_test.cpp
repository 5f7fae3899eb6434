// Faults injected by the peer: each ends the link with event 2 (and the connect watch's event 4),
// never a crash, a hang or a packet made of garbage.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "link_fixture.h"
#include "net/byte_order.h"

namespace {

using namespace net_test;
using QNet::Packet;

struct Fault {
  const char* name;
  std::function<void(PeerConnection&)> inject;
};

class LinkFaultTest : public ::testing::TestWithParam<bool> {};

TEST_P(LinkFaultTest, EveryFaultEndsInEventTwoThenFour) {
  const PeerFrame data{70, Bytes(40, 0x5A)};
  const Fault faults[] = {
      {"peer closes", [](PeerConnection& s) { s.Close(); }},
      {"length 262144", [](PeerConnection& s) { s.SendLengthField(262144); }},
      {"length INT_MAX", [](PeerConnection& s) { s.SendLengthField(INT_MAX); }},
      {"length 3", [](PeerConnection& s) { s.SendLengthField(3); }},
      {"length 0", [](PeerConnection& s) { s.SendLengthField(0); }},
      {"length -1", [](PeerConnection& s) { s.SendLengthField(-1); }},
      {"length INT_MIN", [](PeerConnection& s) { s.SendLengthField(INT_MIN); }},
      {"half a frame, then close", [&](PeerConnection& s) { s.SendHalfFrame(data); s.Close(); }},
      {"half a header, then close", [](PeerConnection& s) { s.SendRaw(Bytes{0, 0}); s.Close(); }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    Link link(GetParam());
    link.Establish();
    link.connection.settings.timeoutMilliSeconds = 0;
    fault.inject(*link.server);
    ASSERT_TRUE(link.Pump([&] { return link.listener.packets.size() >= 3; }));
    EXPECT_EQ(link.listener.Types(), (std::vector<int>{1, QNet::kEventClosed, QNet::kEventConnectFailed}));
    EXPECT_FALSE(link.connection.IsConnected());
    // The client closed its side too: nothing keeps reading a broken stream.
    EXPECT_TRUE(link.server->WaitForClientClose(kPatience));
  }
}

TEST_P(LinkFaultTest, LongestFrameIsAcceptedAndTheStreamGoesOn) {
  Link link(GetParam());
  link.Establish();
  Bytes big(262143 - 4);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  link.server->SendFrames({PeerFrame{80, big}, PeerFrame{81, Bytes{1, 2, 3}}});
  ASSERT_TRUE(link.Pump([&] { return link.listener.packets.size() == 3; }));
  Packet& received = link.listener.packets[1];
  EXPECT_EQ(received.Type(), 80);
  EXPECT_EQ(received.Size(), 262143);
  EXPECT_EQ(received.ReadBytes(static_cast<int>(big.size())), big);
  EXPECT_EQ(link.listener.packets[2].Type(), 81);
  EXPECT_TRUE(link.connection.IsConnected());
}

TEST_P(LinkFaultTest, FrameInTwoHalvesArrivesWhole) {
  Link link(GetParam());
  link.Establish();
  Packet packet(90);
  packet.WriteString("split across two writes");
  link.server->SendHalfFrame(PeerFrame{90, PayloadOf(packet)});
  link.server->SendRest();
  ASSERT_TRUE(link.Pump([&] { return link.listener.packets.size() == 2; }));
  EXPECT_EQ(link.listener.packets[1].ReadString(), "split across two writes");
}

TEST_P(LinkFaultTest, FloodIsDeliveredInOrderAcrossFrames) {
  Link link(GetParam());
  link.Establish();
  constexpr int kFlood = 5000;
  link.server->Flood(kFlood, 71, 16);
  int frames = 0;
  ASSERT_TRUE(link.Pump([&] {
    ++frames;
    return link.listener.packets.size() == kFlood + 1;
  }));
  for (int i = 0; i < kFlood; ++i) {
    Packet& p = link.listener.packets[static_cast<std::size_t>(i + 1)];
    ASSERT_EQ(p.Type(), 71);
    ASSERT_EQ(p.ReadInt(), i);
  }
  EXPECT_TRUE(link.connection.IsConnected());
}

// Reads each packet in its handler and keeps only every third one, as a handler may: the buffers of
// the packets it leaves are used again for later ones, which must still arrive whole.
class ReadingListener : public QNet::NetListener {
 public:
  std::vector<std::string> seen;  // type and bytes of each packet, as the handler saw it
  std::vector<Packet> kept;

  bool HasPacketHandler() override { return true; }
  void HandlePacket(Packet&& packet) override {
    const auto bytes = packet.GetBytes();
    seen.push_back(std::to_string(packet.Type()) + ":" + std::string(bytes.begin(), bytes.end()));
    if (seen.size() % 3 == 0) kept.push_back(std::move(packet));
  }
  void OnHandlerError(const std::string&, const std::string&) override {}
  bool CallInterval() override { return false; }
};

TEST_P(LinkFaultTest, PacketsOfChangingSizesArriveWholeWhateverTheHandlerKeeps) {
  Link link(GetParam());
  link.Establish();
  ReadingListener reader;
  std::vector<std::string> expected;
  for (int round = 0; round < 40; ++round) {
    std::vector<PeerFrame> frames;
    for (int i = 0; i < 50; ++i) {
      // Long and short frames in turn, each filled with its own byte.
      const std::size_t size = (i % 2 ? 3 : 700) + static_cast<std::size_t>(round);
      const auto fill = static_cast<std::uint8_t>('a' + (round + i) % 26);
      frames.push_back(PeerFrame{100 + i, Bytes(size, fill)});
      Bytes whole(4, 0);
      QNet::StoreBigEndian32(whole.data(), static_cast<std::uint32_t>(100 + i));
      whole.insert(whole.end(), size, fill);
      expected.push_back(std::to_string(100 + i) + ":" + std::string(whole.begin(), whole.end()));
    }
    link.server->SendFrames(frames);
    ASSERT_TRUE(PumpUntil(link.connection, reader, [&] { return reader.seen.size() == expected.size(); }));
  }
  EXPECT_EQ(reader.seen, expected);
  // The packets kept are still their own.
  ASSERT_EQ(reader.kept.size(), expected.size() / 3);
  for (std::size_t k = 0; k < reader.kept.size(); ++k) {
    const auto bytes = reader.kept[k].GetBytes();
    ASSERT_EQ(std::to_string(reader.kept[k].Type()) + ":" + std::string(bytes.begin(), bytes.end()), expected[3 * k + 2]);
  }
}

INSTANTIATE_TEST_SUITE_P(Coding, LinkFaultTest, ::testing::Values(false, true),
                         [](const auto& testCase) { return testCase.param ? "Coded" : "Plain"; });

}  // namespace
