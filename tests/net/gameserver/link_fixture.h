#pragma once
// A peer on loopback, a connection to it and a recorder of what the connection hands over; and a pair
// of probe test ports on two loopback addresses.

#include <memory>
#include <stdexcept>

#include "game_server_peer.h"
#include "net/net_connection.h"
#include "net/packet_types.h"
#include "net_test_support.h"

namespace net_test {

using vantor::peer::GameServerPeer;
using vantor::peer::GreetingListener;
using vantor::peer::PeerConnection;
using vantor::peer::PeerFrame;
using vantor::peer::PeerOptions;

inline PeerOptions WithCode(PeerOptions options, bool code) {
  options.code = code;
  return options;
}

struct Link {
  explicit Link(bool coded, PeerOptions options = {})
      : code(coded), peer(WithCode(std::move(options), coded)), connection(clock.Make()) {}

  // Connects and runs frames until event 1; server is then the peer's side of the link.
  void Establish() {
    connection.Connect("127.0.0.1", peer.Port(), code);
    ASSERT_TRUE(PumpUntil(connection, listener, [&] { return listener.Count(QNet::kEventConnected) == 1; }));
    server = peer.WaitForConnection(0, kPatience);
    ASSERT_NE(server, nullptr);
  }

  bool Pump(const std::function<bool()>& condition) { return PumpUntil(connection, listener, condition); }

  const bool code;
  TestClock clock;
  GameServerPeer peer;
  QNet::NetConnection connection;
  RecordingListener listener;
  std::shared_ptr<PeerConnection> server;
};

inline const Bytes kGreeting = {'K', 'O', 'R', '1'};

// Two test-port listeners on the same port, one per loopback address.
struct TwoListeners {
  TwoListeners(bool firstReleased, bool secondReleased, Bytes secondGreeting = kGreeting) {
    // The port is free on 127.0.0.1; another program may hold it on 127.0.0.2, so try a few.
    for (int attempt = 0; attempt < 20 && !second; ++attempt) {
      first = std::make_unique<GreetingListener>("127.0.0.1", 0, kGreeting, firstReleased);
      try {
        second = std::make_unique<GreetingListener>("127.0.0.2", first->Port(), secondGreeting, secondReleased);
      } catch (const std::runtime_error&) {
        first.reset();
      }
    }
    if (!second) throw std::runtime_error("no port free on both loopback addresses");
  }
  std::uint16_t Port() const { return first->Port(); }
  std::unique_ptr<GreetingListener> first;
  std::unique_ptr<GreetingListener> second;
};

}  // namespace net_test
