// The fastest-address probe against greeting listeners on two loopback addresses (127.0.0.1 and
// 127.0.0.2 share the test port). Which one answers first is decided by holding the other's greeting,
// not by timing.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_server_peer.h"
#include "link_fixture.h"
#include "net/address_probe.h"

namespace {

using namespace net_test;
using QNet::AddressProbe;
using QNet::ProbeDecision;
ProbeDecision PollUntilDecided(AddressProbe& probe) {
  std::optional<ProbeDecision> decision;
  EXPECT_TRUE(WaitFor([&] { return (decision = probe.Poll()).has_value(); }));
  EXPECT_FALSE(probe.IsBegin());
  return decision.value_or(ProbeDecision{});
}

TEST(AddressProbeTest, PicksTheAddressThatAnswersFirstAndTheGameConnectionGoesThere) {
  TwoListeners listeners(/*firstReleased=*/false, /*secondReleased=*/true);
  PeerOptions options;
  options.bindAddress = "127.0.0.2";
  GameServerPeer game(options);

  AddressProbe probe;
  probe.Start("127.0.0.1,127.0.0.2", game.Port(), listeners.Port(), true);
  EXPECT_TRUE(probe.IsBegin());
  const ProbeDecision decision = PollUntilDecided(probe);
  EXPECT_EQ(decision.address, "127.0.0.2");
  EXPECT_EQ(decision.port, game.Port());
  EXPECT_TRUE(decision.isEncode);
  EXPECT_FALSE(decision.timedOut);
  EXPECT_TRUE(listeners.first->WaitForAccepted(1, kPatience));  // both were probed
  listeners.first->Release();  // a late answer changes nothing
  EXPECT_FALSE(probe.Poll().has_value());

  // The game connection opens on the chosen address at the game port, coded.
  TestClock clock;
  QNet::NetConnection connection(clock.Make());
  RecordingListener recorder;
  connection.Connect(decision.address, decision.address, decision.port, decision.isEncode);
  ASSERT_TRUE(PumpUntil(connection, recorder, [&] { return recorder.packets.size() == 1; }));
  EXPECT_EQ(recorder.Types(), (std::vector<int>{QNet::kEventConnected}));
  EXPECT_NE(game.WaitForConnection(0, kPatience), nullptr);
}

TEST(AddressProbeTest, WithoutAFullGreetingTheTimeOutPicksTheLastCandidate) {
  // The second greets with 2 bytes only, which is no answer; the first never greets.
  TwoListeners listeners(false, true, Bytes{'K', 'O'});
  AddressProbe probe;
  probe.pingTimeoutMilliSeconds = 200;
  probe.Start("127.0.0.1,127.0.0.2", 4000, listeners.Port(), false);
  const ProbeDecision decision = PollUntilDecided(probe);
  EXPECT_TRUE(decision.timedOut);
  EXPECT_EQ(decision.address, "127.0.0.2");
  EXPECT_EQ(decision.port, 4000);
}

TEST(AddressProbeTest, NameThatDoesNotResolveFailsOnlyItself) {
  TwoListeners listeners(false, true);
  AddressProbe probe;
  probe.Start(",127.0.0.2", 4000, listeners.Port(), false);
  const ProbeDecision decision = PollUntilDecided(probe);
  EXPECT_EQ(decision.address, "127.0.0.2");
  EXPECT_FALSE(decision.timedOut);
}

TEST(AddressProbeTest, NoCandidateAtAllEndsWithoutAnAddress) {
  AddressProbe probe;
  probe.pingTimeoutMilliSeconds = 100;
  probe.Start("", 4000, UnusedPort(), false);
  const ProbeDecision decision = PollUntilDecided(probe);
  EXPECT_TRUE(decision.timedOut);
  EXPECT_EQ(decision.address, "");
}

TEST(AddressProbeTest, NewStartIgnoresTheEarlierProbe) {
  TwoListeners listeners(false, false);
  AddressProbe probe;
  probe.Start("127.0.0.1", 4000, listeners.Port(), false);
  ASSERT_TRUE(listeners.first->WaitForAccepted(1, kPatience));
  probe.Start("127.0.0.2", 4001, listeners.Port(), false);
  ASSERT_TRUE(listeners.second->WaitForAccepted(1, kPatience));
  listeners.first->Release();  // answers the abandoned probe only
  listeners.second->Release();
  const ProbeDecision decision = PollUntilDecided(probe);
  EXPECT_EQ(decision.address, "127.0.0.2");
  EXPECT_EQ(decision.port, 4001);
}

TEST(AddressProbeTest, GetAddressesListsEveryNameInOrder) {
  EXPECT_EQ(AddressProbe::GetAddresses("127.0.0.2,::1,127.0.0.1"),
            (std::vector<std::string>{"127.0.0.2", "::1", "127.0.0.1"}));
  EXPECT_THROW(AddressProbe::GetAddresses("127.0.0.1,"), std::runtime_error);
}

}  // namespace
