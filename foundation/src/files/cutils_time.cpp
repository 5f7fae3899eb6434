// Time conversions and timing marks of CUtils.
//
// ConvertDateTimeInt gives the true Unix time of a local date-time: it uses the zone offset in force at
// that moment, not the offset at the epoch, so the result is right across summer time and zone changes.
// The fields are first read as if they were universal time ("naive"); the moment sought is t with
// t + offset(t) = naive. Offsets can only be those in force a day before or a day after (zones change at
// most once in such a window), so each is tried and kept when it agrees with itself.
//
// Timing marks measure with the monotonic clock: wall-clock steps (summer time, clock sync) must not
// make a start-up step look negative or hours long.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <mutex>
#include <string>

#include "engine/core/world.h"
#include "foundation/files/cutils.h"
#include "foundation/diagnostics/tlogger.h"

namespace Vantor::Utils {

namespace {

using Clock = std::chrono::steady_clock;

struct TimingMarks {
  std::mutex mutex;
  Clock::time_point begin = Clock::now();
  Clock::time_point last = begin;
};

TimingMarks& Marks() {
  static TimingMarks marks;
  return marks;
}

// Start the clock of the marks when the library starts, not at the first mark.
[[maybe_unused]] const bool kMarksStarted = (Marks(), true);

long OffsetAt(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local.tm_gmtoff;
}

std::string NumberText(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

std::int64_t CUtils::LocalToUnixTime(const std::tm& localTime) {
  std::tm fields{};
  fields.tm_year = localTime.tm_year;
  fields.tm_mon = localTime.tm_mon;
  fields.tm_mday = localTime.tm_mday;
  fields.tm_hour = localTime.tm_hour;
  fields.tm_min = localTime.tm_min;
  fields.tm_sec = localTime.tm_sec;
  const std::time_t naive = timegm(&fields);
  constexpr std::time_t kDay = 24 * 60 * 60;
  const long before = OffsetAt(naive - kDay);
  const long after = OffsetAt(naive + kDay);
  std::time_t best = 0;
  bool found = false;
  for (long offset : {before, after}) {
    const std::time_t candidate = naive - offset;
    if (OffsetAt(candidate) == offset && (!found || candidate < best)) {
      best = candidate;
      found = true;
    }
  }
  // A time skipped by a clock change: read it with the offset in force before the change.
  if (!found) best = naive - before;
  return static_cast<std::int64_t>(best);
}

std::int32_t CUtils::ConvertDateTimeInt(const std::tm& localTime) {
  return static_cast<std::int32_t>(LocalToUnixTime(localTime));
}

std::tm CUtils::LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

double CUtils::DebugCastTime(std::string_view tips) {
  TimingMarks& marks = Marks();
  double secondsSinceLast = 0;
  double msSinceBegin = 0;
  {
    std::lock_guard lock(marks.mutex);
    const Clock::time_point now = Clock::now();
    secondsSinceLast = std::chrono::duration<double>(now - marks.last).count();
    msSinceBegin = std::chrono::duration<double, std::milli>(now - marks.begin).count();
    marks.last = Clock::now();
  }
  if (tips.empty()) return msSinceBegin;
  const engine::World* world = engine::World::CurrentOrNull();
  const std::int64_t frame = world ? world->GetTime().FrameCount() : 0;
  std::string text(tips);
  text.append(" Cast(").append(NumberText(secondsSinceLast)).append("s) runtime(").append(NumberText(msSinceBegin));
  text.append("ms),frame=").append(std::to_string(frame));
  TLogger::Log("Cast Time", text);
  return msSinceBegin;
}

}  // namespace Vantor::Utils
