#pragma once
// Shared pieces of the chat tests: a World whose frames are pumped until a condition holds, a capture
// of the engine log, and a fixture that runs a private prosody with three accounts.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "net/reset_for_tests.h"
#include "prosody_server.h"
#include "test_support/log_capture.h"
#include "test_support/temp_world.h"

namespace chat_test {

using vantor::peer::FreeLoopbackPort;
using vantor::peer::ProsodyServer;

// Generous: the conditions waited on come in milliseconds on a quiet machine.
inline constexpr auto kPatience = std::chrono::seconds(20);

// Polls `done` until it holds or the patience runs out; `step` runs before each poll.
inline bool WaitFor(const std::function<bool()>& done, const std::function<void()>& step = {},
                    std::chrono::steady_clock::duration limit = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (step) step();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The shared temporary World with 1/60 s frames, pumped until a condition holds.
class FrameWorld : public vantor_test::TempWorld {
 public:
  FrameWorld()
      : TempWorld({.prefix = "vantor-chat-world-", .resets = {&Vantor::Net::ResetForTests}, .frameSeconds = 1.0 / 60}) {}

  // Runs frames until `done` holds; false when the patience ran out.
  bool RunUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration limit = kPatience) {
    return WaitFor(done, [this] { Frame(); }, limit);
  }
};

using vantor_test::LogCapture;

struct Account {
  const char* name;
  const char* password;
  const char* resource;
  std::string Bare() const { return std::string(name) + "@" + ProsodyServer::kDomain; }
  std::string Full() const { return Bare() + "/" + resource; }
};

inline const Account kAlice{"alice", "alice-secret", "phone"};
inline const Account kBob{"bob", "bob-secret", "tablet"};
inline const Account kCarol{"carol", "carol-secret", "desk"};

// Runs a private prosody with alice, bob and carol; skips the test when prosody is not installed.
class ProsodyTest : public ::testing::Test {
 protected:
  explicit ProsodyTest(bool offerTls = true) : offerTls_(offerTls) {}

  void SetUp() override {
    const std::string missing = ProsodyServer::Unavailable();
    if (!missing.empty()) GTEST_SKIP() << missing << ": no XMPP server to test against";
    server_ = std::make_unique<ProsodyServer>(offerTls_);
    for (const Account* account : {&kAlice, &kBob, &kCarol})
      ASSERT_TRUE(server_->AddUser(account->name, account->password)) << server_->LastError();
    ASSERT_TRUE(server_->Start()) << server_->LastError();
  }

  void TearDown() override { server_.reset(); }

  ProsodyServer& Server() { return *server_; }

 private:
  bool offerTls_;
  std::unique_ptr<ProsodyServer> server_;
};

}  // namespace chat_test
