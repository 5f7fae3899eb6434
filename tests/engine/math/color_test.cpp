// Colours: float/byte conversions (rounding, clamping), lerps and equality.

#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/format.h"

namespace engine {
namespace {

// Pins down how float colours and byte colours turn into each other and how each kind interpolates
// and compares. Conversion to bytes rounds to nearest, while the byte lerp truncates, so the two
// must not share one rounding step.
TEST(ColorConversion, FloatToByteRoundsAndClamps) {
  struct Case {
    float channel;
    std::uint8_t byte;
  };
  // 0.5 * 255 = 127.5 goes up to 128, while 0.499 * 255 = 127.245 goes down to 127. Values outside
  // 0..1 stop at 0 or 255.
  const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {0.499f, 127}, {-0.5f, 0}, {2.0f, 255}, {0.2f, 51}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channel);
    const Color32 converted = Color(c.channel, 0, 0, 1);
    EXPECT_EQ(converted.r, c.byte);
    EXPECT_EQ(converted.a, 255);
  }
}

TEST(ColorConversion, EveryByteSurvivesARoundTrip) {
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    // Green runs opposite to red and blue, so swapping it with either would show.
    const Color32 original(byte, static_cast<std::uint8_t>(255 - v), byte, 255);
    const Color widened = original;
    EXPECT_EQ(Color32(widened), original);
  }
}

TEST(ColorLerp, FloatLerpClampsAndByteLerpTruncates) {
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
  EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color(1, 1, 1, 1), 2.0f), Color(2, 2, 2, 2));
  // 0 + 255 * 0.5 = 127.5 truncates to 127.
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 10, 0, 255}, 0.5f), Color32(127, 5, 0, 127));
  // A factor of 2 is clamped to 1 and gives the end colour exactly.
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 10, 0, 255}, 2.0f), Color32(255, 10, 0, 255));
  // Outside [0, 1] the unclamped form saturates rather than wrapping around.
  EXPECT_EQ(Color32::LerpUnclamped({200, 0, 0, 0}, {250, 0, 0, 0}, 3.0f).r, 255);
  // 10 + 240 * -1 = -230, which stops at 0.
  EXPECT_EQ(Color32::LerpUnclamped({10, 0, 0, 0}, {250, 0, 0, 0}, -1.0f).r, 0);
}

TEST(ColorEquality, ApproximateForFloatsExactForBytes) {
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1), Color(0.5f + 1e-6f, 0.5f, 0.5f, 1));
  EXPECT_NE(Color(0.5f, 0.5f, 0.5f, 1), Color(0.51f, 0.5f, 0.5f, 1));
  EXPECT_NE(Color32(1, 2, 3, 4), Color32(1, 2, 3, 5));
  // Scaling by a number affects alpha too.
  EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::red * Color(0.5f, 1, 1, 1), Color(0.5f, 0, 0, 1));
}

}  // namespace
}  // namespace engine
