// The engine log: lines from many threads, the main-thread log event, listener tokens, the bound.

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Captures the sink, starts from an empty queue and restores everything afterwards, since the log
// is process-wide.
class LogTest : public testing::Test {
 protected:
  void SetUp() override {
    // Threads may log at the same time, hence the lock. The text arrives as a view and is copied,
    // since it need not outlive the call.
    previousSink_ = Log::SetSink([this](LogLevel level, std::string_view text) {
      std::lock_guard lock(sinkMutex_);
      sunk_.push_back(LogLine{level, std::string(text)});
    });
    // Lines left over from earlier tests would otherwise go to the first listener a test
    // subscribes.
    Log::DispatchPending();
  }
  void TearDown() override {
    // One test lowers the limit to 5, which would carry over to later tests. The sink goes back
    // last: its lambda holds this fixture, which is about to be destroyed.
    Log::SetPendingLimit(Log::kDefaultPendingLimit);
    Log::DispatchPending();
    Log::SetSink(std::move(previousSink_));
  }

  // Returns a copy taken under the lock, so the result stays stable even if another thread logs
  // meanwhile.
  std::vector<LogLine> Sunk() {
    std::lock_guard lock(sinkMutex_);
    return sunk_;
  }

  // Subscribes a listener that records into `into`.
  static LogSubscription Record(std::vector<LogLine>& into) {
    // The vector is captured by reference and must outlive the subscription; declaring it before
    // the token takes care of that.
    return Log::Subscribe([&into](const LogLine& line) { into.push_back(line); });
  }

 private:
  LogSink previousSink_;
  std::mutex sinkMutex_;
  std::vector<LogLine> sunk_;
};

TEST_F(LogTest, LinesReachTheSinkAtOnceAndListenersOnlyOnDispatch) {
  std::vector<LogLine> received;
  const LogSubscription subscription = Record(received);
  Log::Info("one");
  Log::Warning("two");
  Log::Error("three");
  ASSERT_EQ(Sunk().size(), 3u);
  EXPECT_EQ(Sunk()[1].text, "two");
  // Nothing arrives before the dispatch, although the sink has all three lines already.
  EXPECT_TRUE(received.empty());

  Log::DispatchPending();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].level, LogLevel::Info);
  EXPECT_EQ(received[0].text, "one");
  EXPECT_EQ(received[1].level, LogLevel::Warning);
  EXPECT_EQ(received[2].level, LogLevel::Error);
  EXPECT_EQ(received[2].text, "three");
  Log::DispatchPending();
  EXPECT_EQ(received.size(), 3u);  // each line once
}

TEST_F(LogTest, ManyThreadsLogAndTheMainThreadGetsEveryLineInOrder) {
  constexpr int kThreads = 8;
  constexpr int kLinesPerThread = 500;
  std::vector<LogLine> received;
  const LogSubscription subscription = Record(received);

  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the threads start.
    threads.emplace_back([t] {
      // Each line names its thread and its number, such as "3:7", so order can be checked per
      // thread without assuming anything about how the threads interleave.
      for (int i = 0; i < kLinesPerThread; ++i) Log::Info(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  // Dispatch while the writers run, as frames would.
  const auto mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> dispatchThreads;
  const LogSubscription threadCheck =
      Log::Subscribe([&dispatchThreads](const LogLine&) { dispatchThreads.push_back(std::this_thread::get_id()); });
  for (int frame = 0; frame < 20; ++frame) Log::DispatchPending();
  for (auto& thread : threads) thread.join();
  // Lines queued after the last of the 20 dispatches are still waiting. Only after the joins is it
  // certain that no more will come, so this call completes the 4000.
  Log::DispatchPending();

  ASSERT_EQ(received.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
  // Holds the number expected next from each thread. "3:7" must find 7 in next[3] and leaves 8
  // there, so a lost, repeated or swapped line breaks the run.
  std::vector<int> next(kThreads, 0);
  for (const LogLine& line : received) {
    const auto colon = line.text.find(':');
    const int t = std::stoi(line.text.substr(0, colon));
    const int i = std::stoi(line.text.substr(colon + 1));
    EXPECT_EQ(i, next[static_cast<std::size_t>(t)]) << "thread " << t << " out of order";
    next[static_cast<std::size_t>(t)] = i + 1;
  }
  for (const auto& id : dispatchThreads) EXPECT_EQ(id, mainThread);
  EXPECT_EQ(Sunk().size(), received.size());
}

TEST_F(LogTest, DestroyingOrResettingTheTokenUnsubscribes) {
  std::vector<LogLine> kept, dropped, reset;
  const LogSubscription keep = Record(kept);
  LogSubscription resetToken = Record(reset);
  {
    const LogSubscription scoped = Record(dropped);
    // All three tokens are active for "a"; by the time "b" is logged just the first is left, which
    // gives the counts 2, 1 and 1 below.
    Log::Info("a");
    Log::DispatchPending();
  }
  resetToken.Reset();
  EXPECT_FALSE(resetToken.IsActive());
  Log::Info("b");
  Log::DispatchPending();
  EXPECT_EQ(kept.size(), 2u);
  EXPECT_EQ(dropped.size(), 1u);
  EXPECT_EQ(reset.size(), 1u);

  // A moved-from token no longer owns the subscription; the moved-to one does.
  LogSubscription moved = std::move(resetToken);
  EXPECT_FALSE(moved.IsActive());
  std::vector<LogLine> later;
  LogSubscription source = Record(later);
  moved = std::move(source);
  EXPECT_FALSE(source.IsActive());  // NOLINT(bugprone-use-after-move): checking the moved-from state
  Log::Info("c");
  Log::DispatchPending();
  EXPECT_EQ(later.size(), 1u);
  // moved was declared before the vector it now records into, so it would be destroyed after it.
  // Resetting it here ends the subscription while the vector still exists.
  moved.Reset();
  Log::Info("d");
  Log::DispatchPending();
  EXPECT_EQ(later.size(), 1u);
}

TEST_F(LogTest, ListenersMayUnsubscribeSubscribeAndLogDuringADispatch) {
  std::vector<std::string> order;
  // Both tokens are declared ahead of the first listener because its lambda refers to them; second
  // is filled in only after that listener exists.
  LogSubscription second;
  LogSubscription added;
  const LogSubscription first = Log::Subscribe([&](const LogLine& line) {
    order.push_back("first:" + line.text);
    if (line.text == "x") {
      second.Reset();  // takes effect at once
      added = Log::Subscribe([&](const LogLine& l) { order.push_back("added:" + l.text); });
      Log::Info("from listener");
    }
  });
  second = Log::Subscribe([&](const LogLine& line) { order.push_back("second:" + line.text); });
  Log::Info("x");
  Log::Info("y");
  Log::DispatchPending();
  // On "x" the first listener drops second before its turn and adds a new one, which still
  // receives the line being dispatched. That is why "added:x" appears and no "second:" entry does.
  const std::vector<std::string> expected = {"first:x", "added:x", "first:y", "added:y"};
  EXPECT_EQ(order, expected);

  // The line logged by the listener waits for the next dispatch.
  order.clear();
  Log::DispatchPending();
  const std::vector<std::string> next = {"first:from listener", "added:from listener"};
  EXPECT_EQ(order, next);
}

TEST_F(LogTest, AThrowingListenerDoesNotStopTheOthers) {
  std::vector<LogLine> received;
  // Subscribed first, so that its exception comes before the recorder's turn for each line.
  const LogSubscription thrower = Log::Subscribe([](const LogLine&) { throw std::runtime_error("boom"); });
  const LogSubscription recorder = Record(received);
  Log::Info("a");
  Log::Info("b");
  Log::DispatchPending();
  EXPECT_EQ(received.size(), 2u);
  bool reported = false;
  // The exception's text shows up at the sink as an Error line, while the recorder above still got
  // just the two original lines.
  for (const LogLine& line : Sunk()) reported |= line.level == LogLevel::Error && line.text.find("boom") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(LogTest, WithoutDispatchTheQueueStaysBoundedAndTheDropIsAnnounced) {
  Log::SetPendingLimit(5);
  // The count belongs to the whole process and may already hold drops from earlier tests, so the
  // difference is compared.
  const std::uint64_t droppedBefore = Log::DroppedCount();
  for (int i = 0; i < 12; ++i) Log::Info("line " + std::to_string(i));
  EXPECT_EQ(Log::PendingCount(), 5u);
  // Twelve lines against a limit of 5 leave 7 dropped, and the oldest go first.
  EXPECT_EQ(Log::DroppedCount() - droppedBefore, 7u);
  EXPECT_EQ(Sunk().size(), 12u);  // the sink saw every line

  std::vector<LogLine> received;
  const LogSubscription subscription = Record(received);
  Log::DispatchPending();
  // Six is the announcement plus the five lines kept, with the announcement in front.
  ASSERT_EQ(received.size(), 6u);
  EXPECT_EQ(received[0].level, LogLevel::Warning);
  EXPECT_EQ(received[0].text, "Log: 7 earlier lines were dropped before the log event was raised");
  EXPECT_EQ(received[1].text, "line 7");  // the newest five survive
  EXPECT_EQ(received[5].text, "line 11");

  // The note is given once.
  received.clear();
  Log::Info("after");
  Log::DispatchPending();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].text, "after");
}

TEST_F(LogTest, ASinkThatLogsDoesNotDeadlockOrRecurse) {
  int sinkCalls = 0;
  LogSink capture = Log::SetSink([&sinkCalls](LogLevel, std::string_view text) {
    ++sinkCalls;
    if (text == "outer") Log::Info("inner");
  });
  Log::Info("outer");
  // The temporary sink refers to a local counter, so it is taken out before the test ends.
  Log::SetSink(std::move(capture));
  // The line logged from inside the sink is not handed back to it, which is what prevents endless
  // recursion; it is still queued for listeners, as the dispatch below shows.
  EXPECT_EQ(sinkCalls, 1);
  std::vector<LogLine> received;
  const LogSubscription subscription = Record(received);
  Log::DispatchPending();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].text, "inner");
}

TEST(LogLevel, Names) {
  EXPECT_EQ(LogLevelName(LogLevel::Info), "Info");
  EXPECT_EQ(LogLevelName(LogLevel::Warning), "Warning");
  EXPECT_EQ(LogLevelName(LogLevel::Error), "Error");
}

}  // namespace
}  // namespace engine
