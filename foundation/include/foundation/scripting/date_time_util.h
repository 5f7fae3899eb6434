#pragma once
// DateTimeUtil (Vantor.Utils): time stamps of local date-times for scripts, and the date-time value
// they cross as (`System.DateTime`: a local calendar date and clock time, to 100 ns).
//
// Decisions
// - GetTimeStamp is the true Unix time of the local date-time (the zone offset in force at that moment,
//   CUtils::LocalToUnixTime), rounded to the nearest second with halves to even; a result outside the
//   signed 32-bit range throws std::out_of_range.
// - Parse accepts "yyyy-M-d" or "yyyy/M/d" (one- or two-digit month and day), optionally followed by
//   " " or "T" and "H:mm", "H:mm:ss" or "H:mm:ss.f" (1 to 7 fraction digits); hours take one or two
//   digits. Anything else, or a date or time that does not exist on the calendar, throws
//   std::invalid_argument naming the text.
// Thread: any; reads the process's time zone.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vantor::Utils {

struct DateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int32_t ticks = 0;  // 100 ns units within the second, [0, 10'000'000)

  auto operator<=>(const DateTime&) const = default;
  std::string ToString() const;  // "yyyy-MM-dd HH:mm:ss" (plus ".fffffff" when ticks are set)
};

class DateTimeUtil {
 public:
  DateTimeUtil() = delete;

  static std::int64_t GetTimeStamp(const DateTime& dateTime);
  static DateTime Parse(std::string_view text);
  static std::int64_t ToTimeStamp(std::string_view text) { return GetTimeStamp(Parse(text)); }
  // Strictly after start and strictly before end.
  static bool GetTimeSpan(const DateTime& cur, const DateTime& start, const DateTime& end) {
    return cur > start && cur < end;
  }
};

}  // namespace Vantor::Utils
