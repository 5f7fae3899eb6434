// game_server_peer: the loopback game-server peer as a program, for the demo and manual runs.
//
//   game_server_peer [--bind ADDRESS] [--port N] [--code] [--seed N] [--no-seed] [--greet-port N]
//                    [--hello TEXT] [--exit-after N]
//
// It listens (port 0 picks a free one), prints "game_server_peer listening on ADDRESS:PORT" on standard
// output, echoes frames, answers pings and barriers, and codes the stream with --code. --hello sends a
// type-100 packet holding TEXT (a 16-bit length and the bytes) to every new connection. --greet-port also
// opens a probe test port that greets at once. It runs until SIGINT or SIGTERM, or until N connections
// have come and been closed by their clients (--exit-after).

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "game_server_peer.h"
#include "net/byte_order.h"

namespace {

volatile sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "game_server_peer: %s\nusage: game_server_peer [--bind ADDRESS] [--port N] [--code] [--seed N] "
               "[--no-seed] [--greet-port N] [--hello TEXT] [--exit-after N]\n",
               why);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vantor::peer;
  PeerOptions options;
  int greetPort = -1;
  int exitAfter = 0;
  std::string hello;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(("missing value after " + arg).c_str());
      return argv[++i];
    };
    if (arg == "--bind") options.bindAddress = value();
    else if (arg == "--port") options.port = static_cast<std::uint16_t>(std::stoi(value()));
    else if (arg == "--code") options.code = true;
    else if (arg == "--seed") options.seed = static_cast<std::uint32_t>(std::stoul(value(), nullptr, 0));
    else if (arg == "--no-seed") options.sendSeed = false;
    else if (arg == "--greet-port") greetPort = std::stoi(value());
    else if (arg == "--hello") hello = value();
    else if (arg == "--exit-after") exitAfter = std::stoi(value());
    else Usage(("unknown option " + arg).c_str());
  }
  if (hello.size() > 0xFFFF) Usage("--hello text is too long");

  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  signal(SIGPIPE, SIG_IGN);

  try {
    GameServerPeer peer(options);
    std::unique_ptr<GreetingListener> greeter;
    if (greetPort >= 0) {
      greeter = std::make_unique<GreetingListener>(options.bindAddress, static_cast<std::uint16_t>(greetPort),
                                                   std::vector<std::uint8_t>{'K', 'O', 'R', '1'}, true);
      std::printf("game_server_peer greeting on %s:%u\n", options.bindAddress.c_str(), greeter->Port());
    }
    std::printf("game_server_peer listening on %s:%u\n", options.bindAddress.c_str(), peer.Port());
    std::fflush(stdout);

    int greeted = 0;
    int closed = 0;
    while (!gStop) {
      if (auto connection = peer.WaitForConnection(greeted, std::chrono::milliseconds(100))) {
        ++greeted;
        if (!hello.empty()) {
          PeerFrame frame{100, std::vector<std::uint8_t>(2 + hello.size())};
          QNet::StoreBigEndian16(frame.payload.data(), static_cast<std::uint16_t>(hello.size()));
          std::memcpy(frame.payload.data() + 2, hello.data(), hello.size());
          connection->Send(frame);
        }
      }
      while (closed < greeted) {
        auto connection = peer.WaitForConnection(closed, std::chrono::milliseconds(0));
        if (!connection || !connection->WaitForClientClose(std::chrono::milliseconds(0))) break;
        ++closed;
      }
      if (exitAfter > 0 && closed >= exitAfter) break;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "game_server_peer: %s\n", e.what());
    return 1;
  }
  return 0;
}
