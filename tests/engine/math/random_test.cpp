// Random: bounds of integer and float draws, determinism by seed, the per-thread default.

#include <gtest/gtest.h>

#include <climits>
#include <thread>
#include <vector>

#include "engine/math/random.h"

namespace engine {
namespace {

// Draws many values from fixed seeds and checks their bounds, spread and repeatability. Integer
// draws leave out the second bound while float draws may reach both, and each loop follows that
// difference. Since the seeds are fixed, a failure repeats on every run, but changing the
// generator can upset the checks that rely on particular values turning up. The last test covers
// the default source, which is separate for each thread.
TEST(RandomInt, UpperBoundExcludedAndEveryValueReached) {
  struct Case {
    int a, b;
  };
  // The pair 5, 6 leaves a single possible value, 5.
  const Case cases[] = {{0, 10}, {-3, 2}, {5, 6}, {0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    Random random(42);
    // One counter per possible value, indexed by distance from the lower bound: for -3..2 there
    // are five, and -3 uses slot 0.
    std::vector<int> seen(static_cast<std::size_t>(c.b - c.a), 0);
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.a, c.b);
      // Must be an assertion that stops the test, because a value outside the range would index
      // past the counters below.
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      ++seen[static_cast<std::size_t>(v - c.a)];
    }
    for (int count : seen) EXPECT_GT(count, 0);
  }
}

TEST(RandomInt, EqualAndReversedBounds) {
  Random random(7);
  // Equal bounds leave nothing to choose from, so the bound itself comes back.
  EXPECT_EQ(random.Range(4, 4), 4);
  // Reversed: (b, a], so 10 can come out and 5 cannot.
  bool sawTop = false;
  for (int i = 0; i < 500; ++i) {
    const int v = random.Range(10, 5);
    ASSERT_GT(v, 5);
    ASSERT_LE(v, 10);
    sawTop |= v == 10;
  }
  EXPECT_TRUE(sawTop);
}

TEST(RandomInt, FullIntRangeDoesNotOverflow) {
  Random random(1);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 200; ++i) {
    // The width of this range is 2^32 - 1, which does not fit in an int, so it has to be computed
    // in a wider or unsigned type.
    const int v = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    sawNegative |= v < 0;
    sawPositive |= v > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomInt, RoughlyUniform) {
  Random random(2024);
  int counts[10] = {};
  const int draws = 100000;
  for (int i = 0; i < draws; ++i) ++counts[random.Range(0, 10)];
  // Each value is expected 10000 times, give or take 1000.
  for (int count : counts) EXPECT_NEAR(count, draws / 10, draws / 100);
}

TEST(RandomFloat, BothBoundsIncludedAndReached) {
  // Value() has 2^24 + 1 equally likely outcomes; with this seed both ends come out within the
  // first 3 million draws.
  Random random(6);
  bool sawZero = false, sawOne = false;
  // Stops as soon as both ends have appeared, and after 2^22 = 4194304 draws at the latest.
  for (int i = 0; i < (1 << 22) && !(sawZero && sawOne); ++i) {
    const float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sawZero |= v == 0.0f;
    sawOne |= v == 1.0f;
  }
  EXPECT_TRUE(sawZero);
  EXPECT_TRUE(sawOne);
}

TEST(RandomFloat, RangeStaysInsideEitherOrderAndHandlesFarApartEnds) {
  struct Case {
    float a, b;
  };
  // The last pair is about 6.8e38 apart, more than a float can hold, so computing b - a in float
  // would give infinity.
  const Case cases[] = {{0.1f, 0.7f}, {-1000, 0}, {5, -5}, {3, 3}, {-3.4e38f, 3.4e38f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
    Random random(11);
    // The bounds may come in either order, so they are sorted before checking.
    const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    for (int i = 0; i < 2000; ++i) {
      const float v = random.Range(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST(RandomSeed, SameSeedSameSequenceAndInitStateRestarts) {
  Random a(123), b(123), c(124);
  std::vector<std::uint32_t> first;
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const std::uint32_t x = a.NextUInt();
    first.push_back(x);
    EXPECT_EQ(x, b.NextUInt());
    // One differing draw is enough, since neighbouring seeds may still agree now and then.
    differs |= x != c.NextUInt();
  }
  EXPECT_TRUE(differs);
  // Reseeding must drop all progress: after 100 draws the sequence starts again from its first
  // value.
  a.InitState(123);
  for (std::uint32_t expected : first) EXPECT_EQ(a.NextUInt(), expected);
}

TEST(RandomSeed, SequenceIsPinned) {
  // Fixed values: a change here changes every seeded replay, so it must be deliberate.
  Random random(0);
  std::uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < 1000; ++i) {
    // Mixing in each draw by xor and then multiplying makes the result depend on the order of the
    // draws as well as their values. The unsigned product wraps by definition.
    hash = (hash ^ static_cast<std::uint32_t>(random.Range(0, 1000))) * 1099511628211ull;
  }
  EXPECT_EQ(hash, 15934649395809926365ull);
}

TEST(RandomDefault, EachThreadHasItsOwnSource) {
  // Reseeding this thread's source removes any effect of draws made by earlier tests.
  Random::Default().InitState(99);
  Random reference(99);
  const std::uint32_t expectedFirst = reference.NextUInt();
  // Draws on another thread do not advance this thread's sequence.
  std::thread other([] {
    for (int i = 0; i < 10; ++i) Random::Default().NextUInt();
  });
  // Waiting here ensures all ten foreign draws are done before this thread draws. With a shared
  // source the next value would be the eleventh instead of the first.
  other.join();
  EXPECT_EQ(Random::Default().NextUInt(), expectedFirst);
}

}  // namespace
}  // namespace engine
