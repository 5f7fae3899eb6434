#pragma once
// Test support for the game-server link: a listener that records what the connection hands over, a
// controllable clock, and pumping frames until a condition holds (generous time-outs, no timing asserts).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "net/net_connection.h"
#include "net/packet.h"

namespace net_test {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

inline constexpr auto kPatience = std::chrono::seconds(10);

// Records every packet and callback; an optional action runs on each packet (it may throw).
class RecordingListener : public QNet::NetListener {
 public:
  bool hasHandler = true;
  bool hasInterval = false;
  std::function<void(QNet::Packet&)> onPacket;

  std::vector<QNet::Packet> packets;
  std::vector<std::pair<std::string, std::string>> errors;
  int intervalCalls = 0;

  bool HasPacketHandler() override { return hasHandler; }
  void HandlePacket(QNet::Packet&& packet) override {
    packets.push_back(std::move(packet));
    if (onPacket) onPacket(packets.back());
  }
  void OnHandlerError(const std::string& message, const std::string& stackTrace) override {
    errors.emplace_back(message, stackTrace);
  }
  bool CallInterval() override {
    if (!hasInterval) return false;
    ++intervalCalls;
    return true;
  }

  std::vector<int> Types() const {
    std::vector<int> types;
    for (const QNet::Packet& p : packets) types.push_back(p.Type());
    return types;
  }
  int Count(int type) const {
    int n = 0;
    for (const QNet::Packet& p : packets) n += p.Type() == type ? 1 : 0;
    return n;
  }
};

// Engine time under the test's control; the monotonic clock is real unless a test replaces it.
struct TestClock {
  double engineTime = 0;
  QNet::NetClock Make() {
    QNet::NetClock clock;
    clock.engineTime = [this] { return engineTime; };
    return clock;
  }
};

// Runs frames until the condition holds or the patience runs out; true when it held.
inline bool PumpUntil(QNet::NetConnection& connection, QNet::NetListener& listener,
                      const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    connection.Tick(listener);
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
}

// Waits for a condition that worker threads make true, without running frames.
inline bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds patience = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// A loopback port on which nothing listens (bound, then released).
inline std::uint16_t UnusedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// An outgoing packet's payload as the peer sees it.
inline Bytes PayloadOf(QNet::Packet packet) {
  packet.Finish();
  const auto frame = packet.FrameBytes();
  return Bytes(frame.begin() + 8, frame.end());
}

}  // namespace net_test
