/*
 * Exercises the list of waiting IQ requests by itself, with no server, session or World. Waiter
 * builds an entry and Reply the stanza that may end it; TakeReply then hands the entry over and
 * removes it, which is why the checks look at the list's size as well as the result. Time is an
 * argument of TakeExpired, so deadlines are tested without sleeping.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "net/chat_wait_list.h"

namespace {

using Vantor::Net::ChatAccount;
using Vantor::Net::ChatElement;
using Vantor::Net::ChatMsgSend;
using Vantor::Net::ChatWaitList;
using Clock = std::chrono::steady_clock;

// The account's bare address and its domain, the two senders that may answer a request sent to the
// account itself.
const ChatAccount kAccount{"alice@vantor.test", "vantor.test"};

std::shared_ptr<ChatElement> Reply(const std::string& type, const std::string& id, const std::string& from) {
  auto iq = ChatElement::Make("iq");
  iq->SetAttribute("type", type);
  iq->SetAttribute("id", id);
  // An empty `from` means the attribute is missing, not present and blank.
  if (!from.empty()) iq->SetAttribute("from", from);
  return iq;
}

// The default deadline lies an hour ahead and is worked out anew for each call, so it plays no
// part in tests about replies.
ChatMsgSend Waiter(const std::string& id, const std::string& peer, Clock::time_point deadline = Clock::now() + std::chrono::hours(1)) {
  ChatMsgSend waiter;
  waiter.id = id;
  waiter.peer = peer;
  waiter.deadline = deadline;
  return waiter;
}

TEST(ChatWaitList, AReplyCountsOnlyFromTheEntityTheRequestWentTo) {
  struct Case {
    const char* peer;
    const char* from;
    bool answers;
  };
  const Case cases[] = {
      {"bob@vantor.test/tablet", "bob@vantor.test/tablet", true},
      {"bob@vantor.test/tablet", "Bob@VANTOR.test./tablet", true},  // case and trailing dot of the domain
      {"bob@vantor.test/tablet", "bob@vantor.test/Tablet", false},  // the resource is exact
      {"bob@vantor.test/tablet", "bob@vantor.test/other", false},
      {"bob@vantor.test/tablet", "bob@vantor.test", false},
      {"bob@vantor.test/tablet", "carol@vantor.test/tablet", false},
      {"bob@vantor.test/tablet", "", false},  // only the account's own requests may be answered without "from"
      {"bob@vantor.test/tablet", "vantor.test", false},
      {"vantor.test", "vantor.test", true},
      {"vantor.test", "", false},
      {"", "", true},  // to the account itself: the server answers for it
      {"", "vantor.test", true},
      {"", "alice@vantor.test", true},
      {"", "alice@vantor.test/laptop", false},  // another client of the same account
      {"", "bob@vantor.test", false},
      {"alice@vantor.test", "", true},  // the account's own bare address counts as the account
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.peer) + " <- " + c.from);
    // A new list for each row, since a refused reply leaves its waiter behind.
    ChatWaitList list;
    list.Add(Waiter("id-1", c.peer));
    const auto taken = list.TakeReply(*Reply("result", "id-1", c.from), kAccount);
    EXPECT_EQ(taken.has_value(), c.answers);
    EXPECT_EQ(list.Size(), c.answers ? 0u : 1u);
  }
}

TEST(ChatWaitList, OnlyResultsAndErrorsWithTheRightIdEndAWait) {
  ChatWaitList list;
  list.Add(Waiter("a", "bob@vantor.test/tablet"));
  list.Add(Waiter("b", "bob@vantor.test/tablet"));

  // "get" and "set" are requests, so they end no wait even when id and sender both match.
  EXPECT_FALSE(list.TakeReply(*Reply("get", "a", "bob@vantor.test/tablet"), kAccount));
  EXPECT_FALSE(list.TakeReply(*Reply("set", "a", "bob@vantor.test/tablet"), kAccount));
  EXPECT_FALSE(list.TakeReply(*Reply("result", "c", "bob@vantor.test/tablet"), kAccount));
  auto noId = ChatElement::Make("iq");
  noId->SetAttribute("type", "result");
  EXPECT_FALSE(list.TakeReply(*noId, kAccount));
  EXPECT_EQ(list.Size(), 2u);

  // Takes "b" first although "a" was added earlier: the id decides, not the order of adding.
  auto error = list.TakeReply(*Reply("error", "b", "bob@vantor.test/tablet"), kAccount);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->id, "b");
  auto result = list.TakeReply(*Reply("result", "a", "bob@vantor.test/tablet"), kAccount);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->id, "a");
  // A repeated reply finds nothing: the waiter left with the first one.
  EXPECT_FALSE(list.TakeReply(*Reply("result", "a", "bob@vantor.test/tablet"), kAccount));
  EXPECT_EQ(list.Size(), 0u);
}

TEST(ChatWaitList, ExpiredWaitersLeaveTheListOldestFirst) {
  const auto start = Clock::now();
  ChatWaitList list;
  // Added out of order, so the order of the result has to come from the deadlines.
  list.Add(Waiter("late", "", start + std::chrono::seconds(10)));
  list.Add(Waiter("first", "", start + std::chrono::seconds(1)));
  list.Add(Waiter("second", "", start + std::chrono::seconds(2)));

  EXPECT_TRUE(list.TakeExpired(start).empty());
  // A deadline that is just reached counts as expired: at 2 s both "first" (1 s) and "second" (2
  // s) leave, while "late" (10 s) stays.
  const auto expired = list.TakeExpired(start + std::chrono::seconds(2));
  ASSERT_EQ(expired.size(), 2u);
  EXPECT_EQ(expired[0].id, "first");
  EXPECT_EQ(expired[1].id, "second");
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_EQ(list.TakeExpired(start + std::chrono::seconds(10)).size(), 1u);
  EXPECT_EQ(list.Size(), 0u);
}

TEST(ChatWaitList, DropsWaitersWhoseCallbacksAreGone) {
  ChatWaitList list;
  bool scriptsAlive = true;
  auto waiter = Waiter("a", "");
  // The probe reads the local flag by reference, so changing the flag later is enough to make the
  // waiter dead.
  waiter.alive = [&] { return scriptsAlive; };
  list.Add(std::move(waiter));
  list.Add(Waiter("b", ""));  // no probe: always callable

  list.DropDead();
  EXPECT_EQ(list.Size(), 2u);
  scriptsAlive = false;
  list.DropDead();
  EXPECT_EQ(list.Size(), 1u);
  // An empty peer accepts a reply without "from", so only the earlier removal can explain that
  // nothing is found.
  EXPECT_FALSE(list.TakeReply(*Reply("result", "a", ""), kAccount));
}

TEST(ChatWaitList, IdsAreRandomHexadecimalAndDoNotRepeat) {
  std::set<std::string> seen;
  for (int i = 0; i < 2000; ++i) {
    const std::string id = ChatWaitList::NewId();
    ASSERT_EQ(id.size(), 32u);
    ASSERT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    // The set swallows repeats, so a single duplicate would leave it with fewer than 2000 entries.
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 2000u);
}

}  // namespace
