// SpinUntil: how often it asks and what it answers, and that it does not spin on one CPU.

#include "engine/core/spin_wait.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <chrono>

namespace {

int CpusOfThisThread() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  return ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
}

// Pins the calling thread to one of its CPUs for the scope, and restores its affinity after.
class OneCpuForThisThread {
 public:
  OneCpuForThisThread() {
    CPU_ZERO(&before_);
    if (::sched_getaffinity(0, sizeof before_, &before_) != 0) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &one);
        break;
      }
    }
    pinned_ = ::sched_setaffinity(0, sizeof one, &one) == 0;
  }
  ~OneCpuForThisThread() {
    if (pinned_) ::sched_setaffinity(0, sizeof before_, &before_);
  }
  bool Pinned() const { return pinned_; }

 private:
  cpu_set_t before_;
  bool pinned_ = false;
};

TEST(SpinWaitTest, StopsAtTheFirstTrueAnswer) {
  if (!engine::SpinningCanHelp()) GTEST_SKIP() << "this thread may run on one CPU only: nothing spins";
  int asked = 0;
  EXPECT_TRUE(engine::SpinUntil([&] { return ++asked == 3; }, std::chrono::hours(1)));
  EXPECT_EQ(asked, 3);
}

TEST(SpinWaitTest, GivesUpOnceTheSpanHasPassedAfterOneLastAsk) {
  if (!engine::SpinningCanHelp()) GTEST_SKIP() << "this thread may run on one CPU only: nothing spins";
  int asked = 0;
  EXPECT_FALSE(engine::SpinUntil([&] { return ++asked < 0; }, std::chrono::nanoseconds(0)));
  EXPECT_EQ(asked, 2) << "asked first, and once more when the span is over";
  // What comes true at that last ask counts.
  asked = 0;
  EXPECT_TRUE(engine::SpinUntil([&] { return ++asked == 2; }, std::chrono::nanoseconds(0)));
}

TEST(SpinWaitTest, OnOneCpuItAsksOnceAndReturnsAtOnce) {
  {
    OneCpuForThisThread pin;
    if (!pin.Pinned()) GTEST_SKIP() << "cannot set this thread's affinity";
    EXPECT_FALSE(engine::SpinningCanHelp());
    // A spin here would last the hour: what it waits for would need the CPU it holds.
    int asked = 0;
    EXPECT_FALSE(engine::SpinUntil([&] { return ++asked < 0; }, std::chrono::hours(1)));
    EXPECT_EQ(asked, 1);
    asked = 0;
    EXPECT_TRUE(engine::SpinUntil([&] { return ++asked == 1; }, std::chrono::hours(1)));
  }
  // Affinity is asked at each call: back on its CPUs the thread spins again where it can.
  if (CpusOfThisThread() > 1) {
    EXPECT_TRUE(engine::SpinningCanHelp());
  }
}

}  // namespace
