// The chat demo: a private prosody on loopback, the client's chat session driven from a Lua script
// (chat_demo.lua) that logs in and sends one message, and a second session in C++ that answers it.
//
//   chat_demo [SCRIPT]      (SCRIPT defaults to samples/chat/chat_demo.lua of the source tree)
//
// Exits 0 when the script saw the reply, or when prosody is not installed (nothing to talk to);
// 1 on any failure.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "answering_peer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "net/chat_net.h"
#include "net/net_exports.h"
#include "prosody_server.h"
#include "script/script_server.h"

namespace {

using Vantor::Net::ChatNet;
using vantor::peer::ProsodyServer;

constexpr auto kPatience = std::chrono::seconds(20);

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Flag(script::ScriptServer& lua, const char* name) {
  const engine::Variant value = lua.GetGlobal(name);
  return value.GetKind() == engine::Variant::Kind::Bool && value.AsBool();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string scriptPath = argc > 1 ? argv[1] : VANTOR_CHAT_DEMO_SCRIPT;
  if (const std::string missing = ProsodyServer::Unavailable(); !missing.empty()) {
    std::printf("chat demo skipped: %s\n", missing.c_str());
    return 0;
  }
  const std::string script = ReadFile(scriptPath);
  if (script.empty()) {
    std::fprintf(stderr, "chat demo: cannot read %s\n", scriptPath.c_str());
    return 1;
  }

  ProsodyServer server;
  if (!server.AddUser("player", "player-secret") || !server.AddUser("friend", "friend-secret") || !server.Start()) {
    std::fprintf(stderr, "chat demo: the XMPP server did not start\n%s\n", server.LastError().c_str());
    return 1;
  }
  std::printf("[demo] prosody for %s listening on 127.0.0.1:%d (TLS with a certificate made for this run)\n",
              ProsodyServer::kDomain, server.Port());

  int result = 1;
  {
    engine::WorldSettings settings;
    settings.facts.persistentDataPath = server.Folder();
    settings.facts.temporaryCachePath = server.Folder();
    engine::World world(settings);

    // The peer: a C++ session that answers every message.
    ChatNet* peer = world.CreateObject("friend")->AddComponent<ChatNet>();
    peer->resource = "desk";
    peer->trustedCertificates = server.CaFile();
    vantor::peer::AnswerEveryMessage(*peer, "Hi! Got your message.", [](const std::string& from, const std::string& body) {
      std::printf("[friend] got \"%s\" from %s\n", body.c_str(), from.c_str());
    });
    bool peerOnline = false;
    peer->SetOnLoginSuc([&peerOnline] { peerOnline = true; });
    peer->Connect(ProsodyServer::kDomain, "127.0.0.1", "friend", "friend-secret", server.Port());
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    auto frame = [&world] {
      world.RunFrame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    };
    while (!peerOnline && std::chrono::steady_clock::now() < deadline) frame();
    std::printf("[friend] %s\n", peerOnline ? "online" : "could not log in");

    // The player: the client's own session, driven by the script.
    Vantor::Net::RegisterNetExports();
    auto lua = std::make_shared<script::ScriptServer>();
    script::StartOptions options;
    options.bindOnWorker = false;
    lua->Start(std::move(options));
    lua->DoString("demo = { domain = '" + std::string(ProsodyServer::kDomain) + "', host = '127.0.0.1', port = " +
                  std::to_string(server.Port()) + ", user = 'player', password = 'player-secret', peer = 'friend@" +
                  ProsodyServer::kDomain + "/desk', caFile = '" + server.CaFile() + "' }");
    try {
      lua->DoString(script, "@" + scriptPath);
      while (!Flag(*lua, "demo.done") && !Flag(*lua, "demo.failed") && std::chrono::steady_clock::now() < deadline)
        frame();
      result = Flag(*lua, "demo.done") ? 0 : 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "chat demo: %s\n", e.what());
    }
    lua->Close();
  }
  std::printf(result == 0 ? "[demo] chat demo finished: login and one message each way\n"
                          : "[demo] chat demo FAILED\n");
  return result;
}
