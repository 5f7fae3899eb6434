// The script surface: scripts connect through KorNet.main, build LuaPackets, receive packets and events
// in "Net.netHandler", and see handler errors in onAppErrorFn.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "link_fixture.h"
#include "net/kor_net.h"
#include "net/net_exports.h"
#include "net/reset_for_tests.h"
#include "script/script_server.h"
#include "test_support/temp_world.h"

namespace {

using namespace net_test;

// Drives a real script server against a loopback peer and judges the outcome by Lua globals read
// back from C++. The fixture starts the server and ties KorNet to it. A test then runs a script
// that sets Net.netHandler and connects, and runs world frames until a global or the link shows
// the expected state. Scripts reach the connection as KorNet.main and C++ reaches it as
// QNet::KorNet::main(), so the last test can go on using it after the script state has closed.
class LuaGlueTest : public ::testing::Test {
 protected:
  LuaGlueTest() {
    Vantor::Net::RegisterNetExports();
    server_ = std::make_shared<script::ScriptServer>();
    script::StartOptions options;
    options.bindOnWorker = false;
    server_->Start(std::move(options));
    QNet::ConnectKorNetToScripts(server_);
  }
  // Server_ is released last, so the server object still exists while the world ends. The last
  // test has closed the server itself, so Close then runs a second time here.
  ~LuaGlueTest() override {
    server_->Close();
    world_.End();
    server_.reset();
  }

  // A missing or non-numeric global gives -1, so polling a value the script has not set yet just
  // keeps waiting.
  std::int64_t Number(const std::string& name) {
    const engine::Variant value = server_->GetGlobal(name);
    return value.IsNumeric() ? static_cast<std::int64_t>(value.AsNumber()) : -1;
  }
  std::string Text(const std::string& name) {
    const engine::Variant value = server_->GetGlobal(name);
    return value.GetKind() == engine::Variant::Kind::String ? value.AsString() : "";
  }
  // Each check follows a fresh frame; WaitFor gives up and returns false after kPatience.
  bool FramesUntil(const std::function<bool()>& condition) {
    return WaitFor([&] {
      world_.Frame();
      return condition();
    });
  }

  vantor_test::TempWorld world_{{.prefix = "net-lua-", .resets = {&Vantor::Net::ResetForTests}}};
  std::shared_ptr<script::ScriptServer> server_;
};

TEST_F(LuaGlueTest, ScriptsConnectSendAndReceiveThroughNetHandler) {
  GameServerPeer peer(WithCode({}, true));
  server_->DoString(R"(
    Net = { count = 0, events = "" }
    function Net.netHandler(p)
      local t = p:Type()
      Net.count = Net.count + 1
      if t <= 4 then Net.events = Net.events .. t end
      if t == 1 then
        local out = LuaPacket(500)
        out:WriteString("hello")
        out:WriteShort(65535)
        out:WriteInt(-7)
        out:WriteBlock("\0\1\2")
        KorNet.main:Send(out)
      elseif t == 500 then
        Net.text = p:ReadString()
        Net.short = p:ReadUShort()
        Net.int = p:ReadInt()
        Net.block = p:ReadBlock()
        Net.past = p:ReadChar()
        KorNet.main:Close()
      end
    end
    KorNet.main.timeoutMilliSeconds = 60000
    KorNet.main.dnsHost = "set by the script"
    assert(KorNet.main.dnsHost == "set by the script")
    KorNet.main:Connect("127.0.0.1", )" + std::to_string(peer.Port()) + R"(, true)
  )");
  // Close is called while packet 500 is handled, so once event 2 has followed event 1 the fields
  // below are already set.
  ASSERT_TRUE(FramesUntil([&] { return Text("Net.events") == "12"; }));
  EXPECT_EQ(Text("Net.text"), "hello");
  EXPECT_EQ(Number("Net.short"), 65535);
  EXPECT_EQ(Number("Net.int"), -7);
  // The explicit length is needed because the block starts with a zero byte, where a plain C
  // string would end.
  EXPECT_EQ(Text("Net.block"), std::string("\0\1\2", 3));
  EXPECT_EQ(Number("Net.past"), 48);  // ReadChar at the end gives the character "0"
  // The three calls are event 1, packet 500 and event 2.
  EXPECT_EQ(Number("Net.count"), 3);
  server_->DoString("Net.dns = KorNet.main.dnsHost; Net.port = KorNet.main.Port");
  // Connect replaced the host name that the script had set and asserted before it.
  EXPECT_EQ(Text("Net.dns"), "127.0.0.1");
  EXPECT_EQ(Number("Net.port"), peer.Port());
}

TEST_F(LuaGlueTest, HandlerErrorsReachOnAppErrorFnAndDispatchGoesOn) {
  GameServerPeer peer;
  server_->DoString(R"(
    Net = { seen = 0 }
    function Net.netHandler(p)
      if p:Type() == 600 then error("handler broke") end
      if p:Type() == 601 then Net.seen = Net.seen + 1 end
    end
    KorNet.main.onAppErrorFn = function(message, trace)
      Net.message = message
      Net.trace = trace
    end
    KorNet.main:Connect("127.0.0.1", )" + std::to_string(peer.Port()) + R"(, false)
  )");
  auto server = peer.WaitForConnection(0, kPatience);
  ASSERT_NE(server, nullptr);
  // 600 goes out ahead of 601, so a count for 601 shows that dispatch survived the error.
  server->SendFrames({PeerFrame{600, {}}, PeerFrame{601, {}}});
  ASSERT_TRUE(FramesUntil([&] { return Number("Net.seen") == 1; }));
  EXPECT_NE(Text("Net.message").find("handler broke"), std::string::npos);
  EXPECT_NE(Text("Net.trace").find("stack traceback"), std::string::npos);
}

TEST_F(LuaGlueTest, ClosedStateIsNeverCalledAndDisposeReleasesTheSlots) {
  GameServerPeer peer;
  server_->DoString(R"(
    Net = { seen = 0 }
    function Net.netHandler(p) Net.seen = Net.seen + 1 end
    KorNet.main:Connect("127.0.0.1", )" + std::to_string(peer.Port()) + R"(, false)
  )");
  ASSERT_TRUE(FramesUntil([&] { return Number("Net.seen") == 1; }));
  const int references = server_->ReferenceCount();
  EXPECT_GT(references, 0);
  server_->DoString("KorNet.main:Dispose()");
  // Only a drop is required, since the server may hold references that do not belong to KorNet.
  EXPECT_LT(server_->ReferenceCount(), references);

  server_->Close();
  QNet::KorNet::main()->Connect("127.0.0.1", peer.Port(), false);
  // Events keep coming after the state closed: they are dropped, and nothing calls into it.
  ASSERT_TRUE(FramesUntil([&] {
    // An empty queue on an established link shows that events are taken out, not piled up, when no
    // script can handle them.
    QNet::NetConnection& link = QNet::KorNet::main()->Connection();
    return link.IsEstablished() && link.QueuedCount() == 0;
  }));
}

}  // namespace
