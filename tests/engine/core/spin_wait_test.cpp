// SpinUntil: how often it asks and what it answers.

#include "engine/core/spin_wait.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(SpinWaitTest, StopsAtTheFirstTrueAnswer) {
  int asked = 0;
  EXPECT_TRUE(engine::SpinUntil([&] { return ++asked == 3; }, std::chrono::hours(1)));
  EXPECT_EQ(asked, 3);
}

TEST(SpinWaitTest, GivesUpOnceTheSpanHasPassedAfterOneLastAsk) {
  int asked = 0;
  EXPECT_FALSE(engine::SpinUntil([&] { return ++asked < 0; }, std::chrono::nanoseconds(0)));
  EXPECT_EQ(asked, 2) << "asked first, and once more when the span is over";
  // What comes true at that last ask counts.
  asked = 0;
  EXPECT_TRUE(engine::SpinUntil([&] { return ++asked == 2; }, std::chrono::nanoseconds(0)));
}

}  // namespace
