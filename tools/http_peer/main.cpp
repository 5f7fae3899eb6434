// http_peer: the loopback HTTP peer as a program, for the demo and manual runs.
//
//   http_peer [--bind ADDRESS] [--port N] [--root FOLDER]
//
// It serves the files under FOLDER (ranges, ETag, Last-Modified), accepts form posts, prints
// "http_peer listening on http://ADDRESS:PORT" on standard output and runs until SIGINT or SIGTERM.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "http_peer.h"

namespace {

volatile sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr, "http_peer: %s\nusage: http_peer [--bind ADDRESS] [--port N] [--root FOLDER]\n", why);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  vantor::peer::HttpPeerOptions options;
  std::string root;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(("missing value after " + arg).c_str());
      return argv[++i];
    };
    if (arg == "--bind") {
      options.bindAddress = value();
    } else if (arg == "--port") {
      const std::string text = value();
      char* end = nullptr;
      const long port = std::strtol(text.c_str(), &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) Usage("bad port");
      options.port = static_cast<std::uint16_t>(port);
    } else if (arg == "--root") {
      root = value();
    } else {
      Usage(("unknown option " + arg).c_str());
    }
  }
  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  try {
    options.recordBodies = false;
    vantor::peer::HttpPeer peer(options);
    if (!root.empty()) peer.ServeFolder(root);
    std::printf("http_peer listening on %s\n", peer.BaseUrl().c_str());
    std::fflush(stdout);
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    peer.Stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "http_peer: %s\n", e.what());
    return 1;
  }
  return 0;
}
