// The chat session's script surface: ChatElement, ChatMsgType and ChatNet from Lua, against a real
// XMPP server where a session is involved.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat_test_support.h"
#include "engine/core/scene_object.h"
#include "net/chat_net.h"
#include "net/net_exports.h"
#include "script/script_server.h"

namespace {

using Vantor::Net::ChatElement;
using Vantor::Net::ChatNet;
using namespace chat_test;

std::shared_ptr<script::ScriptServer> StartScripts() {
  Vantor::Net::RegisterNetExports();
  auto server = std::make_shared<script::ScriptServer>();
  script::StartOptions options;
  options.bindOnWorker = false;
  server->Start(std::move(options));
  return server;
}

std::string Text(script::ScriptServer& server, const std::string& name) {
  const engine::Variant value = server.GetGlobal(name);
  return value.GetKind() == engine::Variant::Kind::String ? value.AsString() : "<" + name + " not a string>";
}

double Number(script::ScriptServer& server, const std::string& name) {
  const engine::Variant value = server.GetGlobal(name);
  return value.IsNumeric() ? value.AsNumber() : -1;
}

bool Flag(script::ScriptServer& server, const std::string& name) {
  const engine::Variant value = server.GetGlobal(name);
  return value.GetKind() == engine::Variant::Kind::Bool && value.AsBool();
}

TEST(ChatScript, ScriptsBuildAndReadStanzasWithTheElementApi) {
  FrameWorld world;
  auto lua = StartScripts();
  lua->DoString(R"(
    local m = ChatElement("message"):SetAttribute("to", "bob@vantor.test/tablet"):SetAttribute("type", "chat")
    m:AddChild(ChatElement("body")):SetText("hi <there> & you")
    m:AddChild(ChatElement("thread")):SetText("t1")
    xml = m:ToString()
    asString = tostring(m)
    name = m:GetName()
    to = m:GetAttribute("to")
    missingIsNil = m:GetAttribute("nope") == nil
    body = m:GetChild("body"):GetText()
    noChild = m:GetChild("nope") == nil
    children = #m:GetChildren()
    secondChild = m:GetChildren()[2]:GetName()
    removed = m:RemoveAttribute("type")
    afterRemove = m:ToString()

    local ok, err = pcall(function() return ChatElement("bad name") end)
    badNameError = err
    ok, err = pcall(function() local a = ChatElement("a"); a:AddChild(a) end)
    cycleError = err
    ok, err = pcall(function() ChatElement("a"):SetText("bell\7") end)
    controlError = err

    types = ChatMsgType.IQ .. ChatMsgType.Msg .. ChatMsgType.Presence .. ChatMsgType.Login ..
            ChatMsgType.LoginFaield .. ChatMsgType.SocketError .. ChatMsgType.ClientError .. ChatMsgType.Close
    local chat = ChatNet.main
    chat.onMsg = function(m) end
    slotReadsNil = chat.onMsg == nil
    port, timeout = chat.port, chat.timeoutMilliSeconds
    chat.userName = "alice"
    userName = chat.userName
  )");
  EXPECT_EQ(Text(*lua, "xml"),
            "<message to=\"bob@vantor.test/tablet\" type=\"chat\"><body>hi &lt;there&gt; &amp; you</body>"
            "<thread>t1</thread></message>");
  EXPECT_EQ(Text(*lua, "asString"), Text(*lua, "xml"));
  EXPECT_EQ(Text(*lua, "name"), "message");
  EXPECT_EQ(Text(*lua, "to"), "bob@vantor.test/tablet");
  EXPECT_TRUE(Flag(*lua, "missingIsNil"));
  EXPECT_EQ(Text(*lua, "body"), "hi <there> & you");
  EXPECT_TRUE(Flag(*lua, "noChild"));
  EXPECT_EQ(Number(*lua, "children"), 2);
  EXPECT_EQ(Text(*lua, "secondChild"), "thread");
  EXPECT_TRUE(Flag(*lua, "removed"));
  EXPECT_EQ(Text(*lua, "afterRemove"),
            "<message to=\"bob@vantor.test/tablet\"><body>hi &lt;there&gt; &amp; you</body><thread>t1</thread></message>");
  EXPECT_NE(Text(*lua, "badNameError").find("invalid element name 'bad name'"), std::string::npos)
      << Text(*lua, "badNameError");
  EXPECT_NE(Text(*lua, "cycleError").find("an element cannot be added under itself"), std::string::npos)
      << Text(*lua, "cycleError");
  EXPECT_NE(Text(*lua, "controlError").find("text is not valid UTF-8 XML text"), std::string::npos)
      << Text(*lua, "controlError");
  EXPECT_EQ(Text(*lua, "types"), "01234567");
  EXPECT_TRUE(Flag(*lua, "slotReadsNil"));
  EXPECT_TRUE(ChatNet::Main()->HasOnMsg());
  EXPECT_EQ(Number(*lua, "port"), 5222);
  EXPECT_EQ(Number(*lua, "timeout"), 8000);
  EXPECT_EQ(ChatNet::Main()->userName, "alice");
  lua->Close();
}

class ChatScriptSessionTest : public ProsodyTest {
 protected:
  void TearDown() override {
    if (lua_) lua_->Close();
    world_.reset();
    ProsodyTest::TearDown();
  }

  // A C++ session for bob that records the bodies it receives.
  ChatNet* LogInBob(std::vector<std::string>& bodies) {
    ChatNet* bob = world_->World().CreateObject("bob")->AddComponent<ChatNet>();
    bob->resource = kBob.resource;
    bob->trustedCertificates = Server().CaFile();
    int logins = 0;
    bob->SetOnLoginSuc([&logins] { ++logins; });
    bob->SetOnMsg([&bodies](const std::shared_ptr<ChatElement>& m) {
      bodies.push_back(m->Child("body") ? m->Child("body")->GetText() : "");
    });
    bob->Connect(ProsodyServer::kDomain, "127.0.0.1", kBob.name, kBob.password, Server().Port());
    EXPECT_TRUE(world_->RunUntil([&] { return logins == 1; })) << Server().LastError();
    bob->SetOnLoginSuc({});
    return bob;
  }

  // Logs alice in from Lua on ChatNet.main; its callbacks fill the table `chat`.
  void LogInAliceFromLua() {
    ChatNet::Main()->trustedCertificates = Server().CaFile();  // the test server's own authority
    lua_->DoString(R"(
      chat = { logins = 0, errors = "", body = "", from = "" }
      local net = ChatNet.main
      net.resource = "phone"
      net.onLoginSuc = function() chat.logins = chat.logins + 1 end
      net.onError = function(e) chat.errors = chat.errors .. e end
      net.onMsg = function(m)
        chat.body = m:GetChild("body"):GetText()
        chat.from = m:GetAttribute("from")
        local reply = ChatElement("message"):SetAttribute("to", chat.from):SetAttribute("type", "chat")
        reply:AddChild(ChatElement("body")):SetText("re: " .. chat.body)
        net:Send(reply)
      end
      net:Connect("vantor.test", "127.0.0.1", "alice", "alice-secret", )" +
                  std::to_string(Server().Port()) + ")");
    ASSERT_TRUE(world_->RunUntil([&] { return Number(*lua_, "chat.logins") == 1; })) << Server().LastError();
  }

  std::unique_ptr<FrameWorld> world_ = std::make_unique<FrameWorld>();
  std::shared_ptr<script::ScriptServer> lua_ = StartScripts();
};

TEST_F(ChatScriptSessionTest, ScriptsLogInTalkAndWaitForReplies) {
  std::vector<std::string> atBob;
  ChatNet* bob = LogInBob(atBob);
  LogInAliceFromLua();

  auto hello = ChatElement::Make("message");
  hello->SetAttribute("to", kAlice.Full());
  hello->AddChild(ChatElement::Make("body"))->SetText("hello from bob");
  bob->Send(hello);
  ASSERT_TRUE(world_->RunUntil([&] { return !atBob.empty(); }));
  EXPECT_EQ(Text(*lua_, "chat.body"), "hello from bob");
  EXPECT_EQ(Text(*lua_, "chat.from"), kBob.Full());
  EXPECT_EQ(atBob[0], "re: hello from bob");

  lua_->DoString(R"(
    replies = ""
    local function ping(to)
      local iq = ChatElement("iq"):SetAttribute("type", "get"):SetAttribute("to", to)
      iq:AddChild(ChatElement("ping")):SetAttribute("xmlns", "urn:xmpp:ping")
      ChatNet.main:SendAndWait(iq, function() replies = replies .. "[" .. to .. " ok]" end,
                                   function(e) replies = replies .. "[" .. to .. " error '" .. e .. "']" end)
      return iq:GetAttribute("id")
    end
    idLength = #ping("vantor.test")
    ping("nobody@vantor.test/none")
  )");
  EXPECT_EQ(Number(*lua_, "idLength"), 32);
  ASSERT_TRUE(world_->RunUntil([&] { return ChatNet::Main()->WaitingCount() == 0; }));
  EXPECT_EQ(Text(*lua_, "replies"), "[vantor.test ok][nobody@vantor.test/none error '']");
  EXPECT_EQ(Text(*lua_, "chat.errors"), "");
}

TEST_F(ChatScriptSessionTest, ASessionThatOutlivesItsScriptsDropsTheirCallbacks) {
  std::vector<std::string> atBob;
  ChatNet* bob = LogInBob(atBob);
  LogInAliceFromLua();
  lua_->DoString(R"(
    local iq = ChatElement("iq"):SetAttribute("type", "get"):SetAttribute("to", "bob@vantor.test/tablet")
    iq:AddChild(ChatElement("ping")):SetAttribute("xmlns", "urn:xmpp:ping")
    ChatNet.main:SendAndWait(iq, function() end, function() end)
  )");
  ASSERT_EQ(ChatNet::Main()->WaitingCount(), 1u);

  // A script restart: the old state closes, the session (kept across scene loads) lives on.
  lua_->Close();
  world_->Frame();
  ChatNet* alice = ChatNet::Main();
  EXPECT_FALSE(alice->HasOnMsg());
  EXPECT_FALSE(alice->HasOnError());
  EXPECT_FALSE(alice->HasOnLoginSuc());
  EXPECT_EQ(alice->WaitingCount(), 0u);
  EXPECT_TRUE(alice->IsLoggedIn());

  // The new scripts' callback gets the next message.
  lua_ = StartScripts();
  lua_->DoString(R"(
    got = ""
    ChatNet.main.onMsg = function(m) got = m:GetChild("body"):GetText() end
  )");
  auto message = ChatElement::Make("message");
  message->SetAttribute("to", kAlice.Full());
  message->AddChild(ChatElement::Make("body"))->SetText("for the new scripts");
  bob->Send(message);
  ASSERT_TRUE(world_->RunUntil([&] { return Text(*lua_, "got") == "for the new scripts"; }));
  EXPECT_TRUE(atBob.empty());  // the old onMsg (which replied) was never called
}

// The authority file a script names is the one the session checks the server's certificate against:
// only the server's own certificate lets the login through; a file that cannot be read is named.
TEST_F(ChatScriptSessionTest, ScriptsChooseTheCertificatesTheyTrust) {
  const ProsodyServer stranger;  // never started: only its certificate, of the same domain, is used
  struct Case {
    const char* name;
    std::string caFile;
    bool logsIn;
    std::string logged;  // a log line part expected, "" for none
  };
  const Case cases[] = {
      {"the server's own certificate", Server().CaFile(), true, ""},
      {"the system's authorities only", "", false, ""},
      {"another server's certificate for the same domain", stranger.CaFile(), false, ""},
      {"a file that is not there", Server().Folder() + "/none.pem", false,
       "chat: cannot connect: the trusted certificates file '" + Server().Folder() + "/none.pem' cannot be read"},
      {"a folder", Server().Folder(), false,
       "chat: cannot connect: the trusted certificates file '" + Server().Folder() + "' cannot be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    lua_->DoString("caFile = [[" + c.caFile + "]]\nport = " + std::to_string(Server().Port()) + R"(
      chat = { logins = 0, errors = "" }
      local net = ChatNet.main
      net.trustedCertificates = caFile
      readBack = net.trustedCertificates
      net.onLoginSuc = function() chat.logins = chat.logins + 1 end
      net.onError = function(e) chat.errors = chat.errors .. e end
      net:Connect("vantor.test", "127.0.0.1", "alice", "alice-secret", port)
    )");
    EXPECT_EQ(Text(*lua_, "readBack"), c.caFile);
    ASSERT_TRUE(world_->RunUntil([&] { return Number(*lua_, "chat.logins") > 0 || Text(*lua_, "chat.errors") != ""; }))
        << Server().LastError();
    EXPECT_EQ(Number(*lua_, "chat.logins"), c.logsIn ? 1 : 0);
    EXPECT_EQ(Text(*lua_, "chat.errors"), c.logsIn ? "" : "Close");
    if (c.logsIn) {
      EXPECT_TRUE(ChatNet::Main()->IsSecured());
    }
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
  }
}

}  // namespace
