// ChatNet against a real XMPP server (a private prosody on loopback).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat_test_support.h"
#include "engine/core/scene_object.h"
#include "net/chat_net.h"

namespace {

using Vantor::Net::ChatElement;
using Vantor::Net::ChatNet;
using namespace chat_test;

// What one session's callbacks saw.
struct Seen {
  int logins = 0;
  std::vector<std::string> errors;
  std::vector<std::shared_ptr<ChatElement>> messages;
};

// `net` doesn't own anything: the component belongs to a scene object in the fixture's World and
// is gone once that object is destroyed. `seen` is shared with the callbacks, so it stays valid
// however long they live, and copying a Session still gives the same record.
struct Session {
  ChatNet* net = nullptr;
  std::shared_ptr<Seen> seen = std::make_shared<Seen>();
  const Account* account = nullptr;
};

std::shared_ptr<ChatElement> ChatMessage(const std::string& to, const std::string& text) {
  auto message = ChatElement::Make("message");
  message->SetAttribute("to", to);
  message->SetAttribute("type", "chat");
  // AddChild hands back the child, so the text lands on the body and not on the message.
  message->AddChild(ChatElement::Make("body"))->SetText(text);
  return message;
}

std::shared_ptr<ChatElement> Ping(const std::string& to) {
  auto iq = ChatElement::Make("iq");
  iq->SetAttribute("type", "get");
  // With an empty `to` the attribute is left out altogether, which in XMPP addresses the request
  // to the sender's own account.
  if (!to.empty()) iq->SetAttribute("to", to);
  iq->AddChild(ChatElement::Make("ping"))->SetAttribute("xmlns", "urn:xmpp:ping");
  return iq;
}

// A null message and a message without a body both give an empty string, so a failed delivery
// shows up as a mismatch and not as a crash.
std::string BodyOf(const std::shared_ptr<ChatElement>& message) {
  auto body = message ? message->Child("body") : nullptr;
  return body ? body->GetText() : std::string();
}

// A waiting request's outcome.
struct Outcome {
  int finished = 0;
  std::vector<std::string> errors;
  // Counts the entries, not their text: an error reply is reported as an empty string and still
  // ends the wait.
  bool Done() const { return finished > 0 || !errors.empty(); }
};

// Adds one World to the server fixture. The sessions of a test live in it together, so waiting for
// one of them runs frames for the others too.
class ChatSessionTest : public ProsodyTest {
 protected:
  // The sessions end before the server does.
  void TearDown() override {
    // Left to the member's destructor, the World would outlive the server, since the base TearDown
    // stops the server and the fixture is destroyed only afterwards.
    world_.reset();
    ProsodyTest::TearDown();
  }

  // Sets up a component and its callbacks but doesn't connect. The Session keeps the address of
  // `account`, so the account must outlive it; the constants from the support header do.
  Session MakeSession(const Account& account) {
    Session session;
    session.account = &account;
    engine::SceneObject* object = world().World().CreateObject(std::string("chat-") + account.name);
    session.net = object->AddComponent<ChatNet>();
    session.net->resource = account.resource;
    // The login depends on this: the "untrusted certificate" case empties the same field and gets
    // an error instead.
    session.net->trustedCertificates = Server().CaFile();
    // The callbacks capture this copy of the pointer, not the local `session`, which ends when the
    // function returns.
    auto seen = session.seen;
    session.net->SetOnLoginSuc([seen] { ++seen->logins; });
    session.net->SetOnError([seen](const std::string& e) { seen->errors.push_back(e); });
    session.net->SetOnMsg([seen](const std::shared_ptr<ChatElement>& m) { seen->messages.push_back(m); });
    return session;
  }

  // Only starts the login. The outcome arrives through the callbacks while frames run, so the
  // caller has to pump the World afterwards.
  void Connect(Session& session, const std::string& password) {
    session.net->Connect(ProsodyServer::kDomain, "127.0.0.1", session.account->name, password, Server().Port());
  }

  // Connects and waits for the login.
  void LogIn(Session& session) {
    // Compares with the earlier count because a session may log in more than once. After a server
    // restart bob already stands at 1, and the wait must last until 2.
    const int before = session.seen->logins;
    Connect(session, session.account->password);
    ASSERT_TRUE(world().RunUntil([&] { return session.seen->logins > before; }))
        << session.account->name << " did not log in\n" << Server().LastError();
  }

  // Sends a message from `from` to `to` and waits until `to` has it; returns it.
  std::shared_ptr<ChatElement> Deliver(Session& from, Session& to, const std::string& text) {
    // Remembering the size keeps an earlier message from ending the wait; with 2 messages already
    // there, only a third does. On a timeout the result is null, which the caller can assert on.
    const std::size_t before = to.seen->messages.size();
    // The full address includes the resource, so the message is meant for this one session, such
    // as "tablet" for bob, and not for the account in general.
    from.net->Send(ChatMessage(to.account->Full(), text));
    if (!world().RunUntil([&] { return to.seen->messages.size() > before; })) return nullptr;
    return to.seen->messages.back();
  }

  FrameWorld& world() { return *world_; }

  // Created with the fixture, so each test starts with a new World. The pointer lets TearDown end
  // it at a chosen moment.
  std::unique_ptr<FrameWorld> world_ = std::make_unique<FrameWorld>();
};

TEST_F(ChatSessionTest, LogsInOverTlsWithTheServersCertificateChecked) {
  Session alice = MakeSession(kAlice);
  LogIn(alice);
  EXPECT_TRUE(alice.net->IsLoggedIn());
  EXPECT_TRUE(alice.net->IsSecured());
  EXPECT_TRUE(alice.seen->errors.empty());
  EXPECT_EQ(alice.seen->logins, 1);
}

// Whatever the cause, the script sees the same single "Close" and no login, so it can't tell a
// wrong password from a dead port.
TEST_F(ChatSessionTest, AFailedLoginReachesTheScriptsAsCloseOnly) {
  struct Case {
    const char* what;
    const char* user;
    const char* password;
    bool trustServer;
    bool closedPort;
  };
  // The last three rows keep alice's real password, so their failure has to come from the
  // certificate, the port or the name. In the last one the name contains "@", the character that
  // separates user and domain in an XMPP address.
  const Case cases[] = {
      {"wrong password", "alice", "wrong", true, false},
      {"unknown user", "nobody", "secret", true, false},
      {"untrusted certificate", "alice", kAlice.password, false, false},
      {"nothing listening", "alice", kAlice.password, true, true},
      {"bad login data", "al@ice", kAlice.password, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session session = MakeSession(kAlice);
    if (!c.trustServer) session.net->trustedCertificates.clear();
    // The server keeps running for the other rows; this row merely dials a port where nothing
    // listens.
    const int port = c.closedPort ? FreeLoopbackPort() : Server().Port();
    session.net->Connect(ProsodyServer::kDomain, "127.0.0.1", c.user, c.password, port);
    ASSERT_TRUE(world().RunUntil([&] { return !session.seen->errors.empty(); }));
    // Comparing the whole list also catches a second error for the same failure.
    EXPECT_EQ(session.seen->errors, std::vector<std::string>{"Close"});
    EXPECT_EQ(session.seen->logins, 0);
    EXPECT_FALSE(session.net->IsLoggedIn());
    // Every row creates an object with the same name, so the old one is destroyed and a frame runs
    // before the next row begins.
    world().World().Destroy(session.net->GetSceneObject());
    world().Frame();
  }
}

TEST_F(ChatSessionTest, MessagesGoBothWaysBetweenTwoSessions) {
  Session alice = MakeSession(kAlice);
  Session bob = MakeSession(kBob);
  LogIn(alice);
  LogIn(bob);

  // The text mixes XML's special characters with two three-byte UTF-8 characters, so both escaping
  // and encoding have to survive the trip.
  auto atBob = Deliver(alice, bob, "hello bob <&> \xE4\xBD\xA0\xE5\xA5\xBD");
  ASSERT_TRUE(atBob);
  EXPECT_EQ(BodyOf(atBob), "hello bob <&> \xE4\xBD\xA0\xE5\xA5\xBD");
  // ChatMessage sets no "from"; the server stamps it with the sender's full address.
  EXPECT_EQ(atBob->AttributeOr("from"), kAlice.Full());
  EXPECT_EQ(atBob->AttributeOr("type"), "chat");

  auto atAlice = Deliver(bob, alice, "hello alice");
  ASSERT_TRUE(atAlice);
  EXPECT_EQ(BodyOf(atAlice), "hello alice");
  EXPECT_EQ(atAlice->AttributeOr("from"), kBob.Full());
}

TEST_F(ChatSessionTest, SessionsLoggingInAtTheSameMomentAllSucceed) {
  // Every session of the process shares one library thread; the library corrupts logins that run at
  // the same time on different threads.
  Session sessions[] = {MakeSession(kAlice), MakeSession(kBob), MakeSession(kCarol)};
  // From the second round on, each Connect replaces a session that is already logged in, so
  // reconnects overlap as well as first logins.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE(round);
    for (Session& s : sessions) Connect(s, s.account->password);
    // The login counts add up over the rounds: in round 2 the wait ends when all three sessions
    // have reached 2.
    ASSERT_TRUE(world().RunUntil([&] {
      for (const Session& s : sessions)
        if (s.seen->logins < round) return false;
      return true;
    })) << Server().LastError();
  }
  // The connections replaced in rounds 2 and 3 must not have reported a "Close" either.
  for (const Session& s : sessions) EXPECT_TRUE(s.seen->errors.empty()) << s.account->name;
}

TEST_F(ChatSessionTest, ElementsSentBeforeTheLoginGoOutAfterIt) {
  Session alice = MakeSession(kAlice);
  Session bob = MakeSession(kBob);
  // Bob has to be online first, so that his session is there to receive the message.
  LogIn(bob);
  // Connect is used instead of LogIn because LogIn would wait for the login. No frame runs between
  // this line and the Send.
  Connect(alice, kAlice.password);
  alice.net->Send(ChatMessage(kBob.Full(), "sent while logging in"));
  ASSERT_TRUE(world().RunUntil([&] { return !bob.seen->messages.empty(); }));
  EXPECT_EQ(BodyOf(bob.seen->messages[0]), "sent while logging in");
  EXPECT_EQ(alice.seen->logins, 1);
}

TEST_F(ChatSessionTest, IqRequestsAreAnsweredWithResultOrError) {
  Session alice = MakeSession(kAlice);
  LogIn(alice);

  struct Case {
    const char* to;
    bool finishes;
  };
  const Case cases[] = {
      {ProsodyServer::kDomain, true},          // the server answers from its domain
      {"", true},                              // to the account: the server answers without "from"
      {"nobody@vantor.test/none", false},      // the server answers an error in the absent party's name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // Shared with both callbacks, which may be kept beyond this pass of the loop.
    auto outcome = std::make_shared<Outcome>();
    auto ping = Ping(c.to);
    alice.net->SendAndWait(
        ping, [outcome] { ++outcome->finished; }, [outcome](const std::string& e) { outcome->errors.push_back(e); });
    // SendAndWait writes the id into the element it was given, so the caller can read it back
    // afterwards.
    EXPECT_EQ(ping->AttributeOr("id").size(), 32u);
    ASSERT_TRUE(world().RunUntil([&] { return outcome->Done(); }));
    for (int i = 0; i < 5; ++i) world().Frame();  // nothing further comes
    // Exactly one of the two callbacks runs, and only once.
    EXPECT_EQ(outcome->finished, c.finishes ? 1 : 0);
    // An error reply is reported as one empty string, which differs from no error at all and from
    // the "timeout" of an unanswered request.
    EXPECT_EQ(outcome->errors, c.finishes ? std::vector<std::string>{} : std::vector<std::string>{""});
    EXPECT_EQ(alice.net->WaitingCount(), 0u);
  }
}

TEST_F(ChatSessionTest, AnUnansweredRequestTimesOutAndLeavesTheList) {
  Session alice = MakeSession(kAlice);
  Session bob = MakeSession(kBob);
  LogIn(alice);
  // With bob online the server passes the ping on to him. Were he absent, it would answer with an
  // error itself and nothing would time out.
  LogIn(bob);  // bob's session never answers IQ requests

  // Set before the request is sent, and short so that the test doesn't wait long.
  alice.net->timeoutMilliSeconds = 300;
  auto outcome = std::make_shared<Outcome>();
  alice.net->SendAndWait(
      Ping(kBob.Full()), [outcome] { ++outcome->finished; }, [outcome](const std::string& e) { outcome->errors.push_back(e); });
  EXPECT_EQ(alice.net->WaitingCount(), 1u);
  ASSERT_TRUE(world().RunUntil([&] { return outcome->Done(); }));
  EXPECT_EQ(outcome->finished, 0);
  EXPECT_EQ(outcome->errors, std::vector<std::string>{"timeout"});
  EXPECT_EQ(alice.net->WaitingCount(), 0u);
}

TEST_F(ChatSessionTest, AReplyWithTheRightIdFromTheWrongSenderIsIgnored) {
  Session alice = MakeSession(kAlice);
  Session bob = MakeSession(kBob);
  Session carol = MakeSession(kCarol);
  LogIn(alice);
  LogIn(bob);
  LogIn(carol);

  auto outcome = std::make_shared<Outcome>();
  auto request = Ping(kBob.Full());
  alice.net->SendAndWait(
      request, [outcome] { ++outcome->finished; }, [outcome](const std::string& e) { outcome->errors.push_back(e); });
  // The id was filled in by SendAndWait, so it can be read only after that call.
  const std::string id = request->AttributeOr("id");

  // Type, id and receiver are all right. The server stamps carol's address as "from", and that
  // alone sets this reply apart from the genuine one.
  auto forged = ChatElement::Make("iq");
  forged->SetAttribute("type", "result");
  forged->SetAttribute("id", id);
  forged->SetAttribute("to", kAlice.Full());
  carol.net->Send(forged);
  // The server keeps the order of carol's stanzas to alice: once this message is there, so was the
  // forged reply.
  ASSERT_TRUE(Deliver(carol, alice, "after the forged reply"));
  EXPECT_FALSE(outcome->Done());
  EXPECT_EQ(alice.net->WaitingCount(), 1u);

  // The same stanza again, now sent from bob's session, so its "from" matches the address the ping
  // went to.
  auto genuine = ChatElement::Make("iq");
  genuine->SetAttribute("type", "result");
  genuine->SetAttribute("id", id);
  genuine->SetAttribute("to", kAlice.Full());
  bob.net->Send(genuine);
  ASSERT_TRUE(world().RunUntil([&] { return outcome->Done(); }));
  EXPECT_EQ(outcome->finished, 1);
  EXPECT_TRUE(outcome->errors.empty());
  EXPECT_EQ(alice.net->WaitingCount(), 0u);
}

TEST_F(ChatSessionTest, TheServerStoppingUnderALiveSessionGivesCloseAndAReconnectWorks) {
  Session alice = MakeSession(kAlice);
  Session bob = MakeSession(kBob);
  LogIn(alice);
  LogIn(bob);

  // Both stops run on the same sessions, so the crash hits connections that have already been
  // re-established once.
  const struct {
    const char* what;
    ProsodyServer::StopMode mode;
  } stops[] = {{"graceful stop", ProsodyServer::StopMode::Graceful}, {"crash", ProsodyServer::StopMode::Kill}};
  // The expected total of errors: 1 after the graceful stop and 2 after the crash. A stop that
  // reported twice would miss it.
  std::size_t closes = 0;
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.what);
    Server().Stop(stop.mode);
    ++closes;
    ASSERT_TRUE(world().RunUntil([&] { return alice.seen->errors.size() == closes; }));
    EXPECT_EQ(alice.seen->errors.back(), "Close");
    EXPECT_FALSE(alice.net->IsLoggedIn());
    {
      // The capture must begin before the Send, or the log line could be written unnoticed.
      LogCapture log;
      alice.net->Send(ChatMessage(kBob.Full(), "into the void"));  // logged, dropped, no crash
      // No step is passed to WaitFor, so the log line has to appear without any frame being run.
      ASSERT_TRUE(WaitFor([&] { return log.Contains("stanza not sent: the session is closed"); }));
    }

    ASSERT_TRUE(Server().Start()) << Server().LastError();
    // Taken before Connect because LogIn(bob) also runs frames, and alice's login may already
    // arrive during that wait.
    const int logins = alice.seen->logins;
    alice.net->Connect();  // with the stored login data
    LogIn(bob);
    ASSERT_TRUE(world().RunUntil([&] { return alice.seen->logins == logins + 1; }));
    auto atBob = Deliver(alice, bob, std::string("back after the ") + stop.what);
    ASSERT_TRUE(atBob);
    EXPECT_EQ(BodyOf(atBob), std::string("back after the ") + stop.what);
  }
  // The reconnects themselves must not have added errors.
  EXPECT_EQ(alice.seen->errors.size(), closes);
}

TEST_F(ChatSessionTest, ANewConnectDropsTheOldConnectionAndItsEvents) {
  Session alice = MakeSession(kAlice);
  Session bob = MakeSession(kBob);
  LogIn(bob);
  Connect(alice, kAlice.password);
  Connect(alice, kAlice.password);  // the first connection is dropped before anything is handed out
  ASSERT_TRUE(world().RunUntil([&] { return alice.seen->logins > 0; }));
  ASSERT_TRUE(Deliver(bob, alice, "to the second connection"));  // and some frames pass
  // An event let through from the first connection would show here as a second login, or below as
  // an error.
  EXPECT_EQ(alice.seen->logins, 1);
  EXPECT_TRUE(alice.seen->errors.empty());
}

TEST_F(ChatSessionTest, CallbacksOfClosedScriptsAreDroppedAndNeverCalled) {
  Session alice = MakeSession(kAlice);
  Session bob = MakeSession(kBob);
  LogIn(alice);
  LogIn(bob);

  // The old scripts set callbacks and leave a request waiting; then their state closes.
  auto oldScriptsAlive = std::make_shared<bool>(true);
  // Handed over along with each callback. Once it returns false, the callback counts as gone and
  // must not be called any more.
  auto probe = [oldScriptsAlive] { return *oldScriptsAlive; };
  int oldCalls = 0;
  // These replace the callbacks from MakeSession, so the logins have to come first: LogIn watches
  // the counter that the old callback raised.
  alice.net->SetOnMsg([&](const std::shared_ptr<ChatElement>&) { ++oldCalls; }, probe);
  alice.net->SetOnError([&](const std::string&) { ++oldCalls; }, probe);
  alice.net->SetOnLoginSuc([&] { ++oldCalls; }, probe);
  // Short, so that a request wrongly kept on the list would soon time out and raise `oldCalls`
  // during the later wait.
  alice.net->timeoutMilliSeconds = 50;
  alice.net->SendAndWait(Ping(kBob.Full()), [&] { ++oldCalls; }, [&](const std::string&) { ++oldCalls; }, probe);
  *oldScriptsAlive = false;
  // One frame is enough to drop the callbacks and the waiting request; the checks below rely on
  // that.
  world().Frame();
  EXPECT_FALSE(alice.net->HasOnMsg());
  EXPECT_FALSE(alice.net->HasOnError());
  EXPECT_FALSE(alice.net->HasOnLoginSuc());
  EXPECT_EQ(alice.net->WaitingCount(), 0u);

  // The session lives on: the new scripts' callback gets the next message, the old ones nothing.
  auto seen = std::make_shared<Seen>();
  alice.net->SetOnMsg([seen](const std::shared_ptr<ChatElement>& m) { seen->messages.push_back(m); });
  // Deliver can't be used here: it watches `alice.seen`, which the replaced callback no longer
  // fills.
  bob.net->Send(ChatMessage(kAlice.Full(), "for the new scripts"));
  ASSERT_TRUE(world().RunUntil([&] { return !seen->messages.empty(); }));
  EXPECT_EQ(BodyOf(seen->messages[0]), "for the new scripts");
  EXPECT_EQ(oldCalls, 0);
}

// A server that offers no TLS: the session speaks in the clear (and says so).
class ChatPlaintextTest : public ProsodyTest {
 protected:
  // Passes false for `offerTls`, so the private server starts without TLS.
  ChatPlaintextTest() : ProsodyTest(false) {}
};

TEST_F(ChatPlaintextTest, LogsInWithoutTlsWhenTheServerOffersNone) {
  // A local World ends with the test body, before TearDown stops the server, so the order matches
  // the other fixture's.
  FrameWorld world;
  ChatNet* alice = world.World().CreateObject("alice")->AddComponent<ChatNet>();
  int logins = 0;
  alice->SetOnLoginSuc([&] { ++logins; });
  alice->Connect(ProsodyServer::kDomain, "127.0.0.1", kAlice.name, kAlice.password, Server().Port());
  ASSERT_TRUE(world.RunUntil([&] { return logins == 1; })) << Server().LastError();
  // The login succeeds all the same, so a caller that needs encryption has to ask IsSecured.
  EXPECT_FALSE(alice->IsSecured());
}

}  // namespace
