// chat_peer: a private XMPP server on loopback with the sample's account and a peer that answers, for
// the demo and manual runs.
//
//   chat_peer [--password SECRET]
//
// It starts a private prosody (tools/chat_peer/prosody_server.h) for the domain "vantor.test" with a
// certificate made for this run, registers the account "player" (password "player-secret", or SECRET)
// and the peer "friend", logs the peer in as friend@vantor.test/desk and answers every chat message it
// gets with "Hi! Got your message.". On standard output it prints, in this order:
//   chat_peer certificate PATH         the PEM file to trust as the server's authority
//   chat_peer account player@vantor.test
//   chat_peer peer friend@vantor.test/desk
//   chat_peer listening on 127.0.0.1:PORT   (last: the peer is online)
// It runs until SIGINT or SIGTERM (exit 0), and exits 1 when the server does not start or the peer's
// session ends; 2 on a bad option. Without prosody installed it says so and exits 3.

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "answering_peer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "net/chat_net.h"
#include "prosody_server.h"

namespace {

using Vantor::Net::ChatNet;
using vantor::peer::ProsodyServer;

constexpr const char* kAccount = "player";
constexpr const char* kPeer = "friend";
constexpr const char* kPeerSecret = "friend-secret";
constexpr const char* kPeerResource = "desk";
constexpr const char* kReply = "Hi! Got your message.";
constexpr auto kFrame = std::chrono::milliseconds(16);
constexpr auto kLoginLimit = std::chrono::seconds(20);

volatile sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr, "chat_peer: %s\nusage: chat_peer [--password SECRET]\n", why);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  std::string password = "player-secret";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--password" && i + 1 < argc) password = argv[++i];
    else if (arg == "--password") Usage("missing value after --password");
    else Usage(("unknown option " + arg).c_str());
  }
  if (password.empty()) Usage("the password is empty");
  if (const std::string missing = ProsodyServer::Unavailable(); !missing.empty()) {
    std::fprintf(stderr, "chat_peer: %s\n", missing.c_str());
    return 3;
  }

  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  signal(SIGPIPE, SIG_IGN);

  ProsodyServer server;
  if (!server.AddUser(kAccount, password) || !server.AddUser(kPeer, kPeerSecret) || !server.Start()) {
    std::fprintf(stderr, "chat_peer: the XMPP server did not start\n%s\n", server.LastError().c_str());
    return 1;
  }

  // Before the World: its sessions' callbacks write them.
  bool online = false;
  bool ended = false;
  engine::WorldSettings settings;
  settings.facts.persistentDataPath = server.Folder();
  settings.facts.temporaryCachePath = server.Folder();
  engine::World world(settings);
  ChatNet* peer = world.CreateObject(kPeer)->AddComponent<ChatNet>();
  peer->resource = kPeerResource;
  peer->trustedCertificates = server.CaFile();
  vantor::peer::AnswerEveryMessage(*peer, kReply, [](const std::string& from, const std::string& body) {
    std::fprintf(stderr, "chat_peer: \"%s\" from %s\n", body.c_str(), from.c_str());
  });
  peer->SetOnLoginSuc([&online] { online = true; });
  peer->SetOnError([&ended](const std::string& reason) {
    std::fprintf(stderr, "chat_peer: the peer's session ended (%s)\n", reason.c_str());
    ended = true;
  });
  peer->Connect(ProsodyServer::kDomain, "127.0.0.1", kPeer, kPeerSecret, server.Port());

  auto frame = [&world] {
    world.RunFrame(std::chrono::duration<double>(kFrame).count());
    std::this_thread::sleep_for(kFrame);
  };
  const auto deadline = std::chrono::steady_clock::now() + kLoginLimit;
  while (!online && !ended && !gStop && std::chrono::steady_clock::now() < deadline) frame();
  if (!online) {
    if (gStop) return 0;
    std::fprintf(stderr, "chat_peer: the peer could not log in\n%s\n", server.LastError().c_str());
    return 1;
  }

  std::printf("chat_peer certificate %s\n", server.CaFile().c_str());
  std::printf("chat_peer account %s@%s\n", kAccount, ProsodyServer::kDomain);
  std::printf("chat_peer peer %s@%s/%s\n", kPeer, ProsodyServer::kDomain, kPeerResource);
  std::printf("chat_peer listening on 127.0.0.1:%d\n", server.Port());
  std::fflush(stdout);

  while (!gStop && !ended) frame();
  return ended ? 1 : 0;
}
