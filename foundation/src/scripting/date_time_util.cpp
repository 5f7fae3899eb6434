/*
 * Parses date-time text into calendar fields, prints them and converts them to 32-bit Unix
 * seconds. Parse moves a Reader over the text and checks the ranges once all fields are read; any
 * failure ends in Unparsable, which throws. GetTimeStamp takes the fields as local time and rounds
 * the fraction.
 */
#include "foundation/scripting/date_time_util.h"

#include <cstdio>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "engine/core/type_builder.h"
#include "foundation/files/cutils.h"

namespace Vantor::Utils {

namespace {

// A tick is 100 nanoseconds. The ticks field holds only the fraction of the current second, so it
// stays below this value.
constexpr std::int32_t kTicksPerSecond = 10'000'000;

// 2024 and 2000 are leap years, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table, so it must already be known to be 1 to 12.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// A cursor over the text; each read takes between min and max decimal digits.
struct Reader {
  std::string_view text;
  std::size_t at = 0;

  // Stops after max digits and leaves the rest for the next read. The callers' limit of 7 digits
  // keeps value far from overflow. Digits stay consumed even when too few were found.
  bool Digits(std::size_t min, std::size_t max, int& value, std::size_t* count = nullptr) {
    std::size_t n = 0;
    value = 0;
    while (n < max && at < text.size() && text[at] >= '0' && text[at] <= '9') {
      value = value * 10 + (text[at] - '0');
      ++at;
      ++n;
    }
    if (count) *count = n;
    return n >= min;
  }
  // Moves on only when the character matches, so alternatives can be tried in turn.
  bool Take(char c) {
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  bool AtEnd() const { return at == text.size(); }
};

[[noreturn]] void Unparsable(std::string_view text) {
  throw std::invalid_argument("DateTimeUtil.Parse: not a date-time: \"" + std::string(text) + "\"");
}

}  // namespace

// A fraction is printed only when there is one, padded to seven digits: 5000 ticks give
// ".0005000".
std::string DateTime::ToString() const {
  char out[48];
  if (ticks == 0)
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  else
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d.%07d", year, month, day, hour, minute, second,
                  static_cast<int>(ticks));
  return out;
}

DateTime DateTimeUtil::Parse(std::string_view text) {
  Reader r{text};
  DateTime t;
  if (!r.Digits(4, 4, t.year)) Unparsable(text);
  // The separator found here must come again after the month, so "2024-1/5" is refused.
  const char separator = r.Take('-') ? '-' : (r.Take('/') ? '/' : '\0');
  if (!separator || !r.Digits(1, 2, t.month) || !r.Take(separator) || !r.Digits(1, 2, t.day)) Unparsable(text);
  if (!r.AtEnd()) {
    if (!r.Take(' ') && !r.Take('T')) Unparsable(text);
    if (!r.Digits(1, 2, t.hour) || !r.Take(':') || !r.Digits(2, 2, t.minute)) Unparsable(text);
    if (r.Take(':')) {
      if (!r.Digits(2, 2, t.second)) Unparsable(text);
      if (r.Take('.')) {
        std::size_t digits = 0;
        if (!r.Digits(1, 7, t.ticks, &digits)) Unparsable(text);
        // Scales a short fraction to ticks: ".25" reads as 25 with two digits, and five more steps
        // make it 2500000.
        for (; digits < 7; ++digits) t.ticks *= 10;
      }
    }
    if (!r.AtEnd()) Unparsable(text);
  }
  // The month is tested before DaysInMonth is called, because || stops at the first failure.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    Unparsable(text);
  return t;
}

std::int64_t DateTimeUtil::GetTimeStamp(const DateTime& dateTime) {
  std::tm fields{};
  // std::tm counts years from 1900 and months from 0.
  fields.tm_year = dateTime.year - 1900;
  fields.tm_mon = dateTime.month - 1;
  fields.tm_mday = dateTime.day;
  fields.tm_hour = dateTime.hour;
  fields.tm_min = dateTime.minute;
  fields.tm_sec = dateTime.second;
  std::int64_t seconds = CUtils::LocalToUnixTime(fields);
  // Nearest second, halves to the even one.
  const std::int32_t half = kTicksPerSecond / 2;
  // With exactly 5000000 ticks, second 10 stays 10 and second 11 becomes 12.
  if (dateTime.ticks > half || (dateTime.ticks == half && (seconds & 1) != 0)) ++seconds;
  // Tested after rounding, since rounding up can step past the largest 32-bit value.
  if (seconds < std::numeric_limits<std::int32_t>::min() || seconds > std::numeric_limits<std::int32_t>::max())
    throw std::out_of_range("DateTimeUtil.GetTimeStamp: " + dateTime.ToString() + " is outside the 32-bit time stamps");
  return seconds;
}

void RegisterDateTime() {
  // Only getters are registered. Millisecond divides by the 10000 ticks in a millisecond: 2500000
  // gives 250.
  engine::ClassBuilder<DateTime>("System.DateTime", engine::ClassKind::Value)
      .Property("Year", [](const DateTime& t) { return t.year; })
      .Property("Month", [](const DateTime& t) { return t.month; })
      .Property("Day", [](const DateTime& t) { return t.day; })
      .Property("Hour", [](const DateTime& t) { return t.hour; })
      .Property("Minute", [](const DateTime& t) { return t.minute; })
      .Property("Second", [](const DateTime& t) { return t.second; })
      .Property("Millisecond", [](const DateTime& t) { return t.ticks / 10'000; })
      .Operator(engine::Operator::Eq, [](const DateTime& a, const DateTime& b) { return a == b; })
      .Operator(engine::Operator::ToString, [](const DateTime& t) { return t.ToString(); });
}

void RegisterDateTimeUtil() {
  engine::ClassBuilder<DateTimeUtil>("Vantor.Utils.DateTimeUtil")
      .Static("GetTimeStamp", &DateTimeUtil::GetTimeStamp)
      .Static("Parse", &DateTimeUtil::Parse)
      .Static("ToTimeStamp", &DateTimeUtil::ToTimeStamp)
      .Static("GetTimeSpan", &DateTimeUtil::GetTimeSpan);
}

}  // namespace Vantor::Utils
