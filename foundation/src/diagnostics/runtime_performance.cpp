// The counters live in insertion order (a vector) with a name index beside it: Save lists them in the
// order their keys were first begun.

#include "foundation/diagnostics/runtime_performance.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/files/cutils.h"
#include "foundation/files/file_io.h"

namespace Vantor {

namespace {

// index maps a key to its position in list. Positions stay valid when the vector grows, where
// pointers would not, and they hold because counters are only appended or all cleared together.
// std::less<> allows lookup by string_view without building a string.
struct Counters {
  std::vector<RuntimePerformance::Counter> list;
  std::map<std::string, std::size_t, std::less<>> index;
};

// The one set of counters behind all the static methods. No lock guards it, so calls must not
// overlap between threads.
Counters& State() {
  static Counters counters;
  return counters;
}

// Fixed six decimals, down to the microsecond: 1.5 ms becomes "0.001500".
std::string Seconds(RuntimePerformance::Clock::duration d) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", std::chrono::duration<double>(d).count());
  return buffer;
}

// The local time as .NET ticks: 100 ns units since 0001-01-01 00:00 of the local clock.
long long LocalTicks() {
  // 719162 days lie between 0001-01-01 and 1970-01-01; times 864000000000 ticks a day, that gives
  // this constant.
  constexpr long long kTicksAtUnixEpoch = 621355968000000000LL;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const long long sinceEpoch100ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  // tm_gmtoff is in seconds east of UTC, and a second has 10000000 ticks: at UTC+2, 7200 s add
  // 72000000000.
  return kTicksAtUnixEpoch + sinceEpoch100ns + static_cast<long long>(local.tm_gmtoff) * 10000000LL;
}

}  // namespace

void RuntimePerformance::Begin(std::string_view rKey) {
  Counters& s = State();
  if (auto it = s.index.find(rKey); it != s.index.end()) {
    ++s.list[it->second].Number;
    return;
  }
  // The size is read before the push_back below, so it is the position the new counter will take.
  // Swapping the two statements would shift each index by one.
  s.index.emplace(std::string(rKey), s.list.size());
  // The count starts at 1 and only rises, so the averages in End and Save never divide by zero.
  s.list.push_back(Counter{std::string(rKey), Clock::now(), {}, {}, 1});
}

void RuntimePerformance::End(std::string_view rKey) {
  Counters& s = State();
  auto it = s.index.find(rKey);
  // Ending a key that was never begun, or was cleared since, does nothing.
  if (it == s.index.end()) return;
  Counter& c = s.list[it->second];
  const Clock::time_point now = Clock::now();
  const Clock::duration elapsed = now - c.StartTime;
  c.TotalTime += elapsed;
  if (elapsed > c.MaxTime) c.MaxTime = elapsed;
  engine::Log::Error("RuntimePerformance ==> " + c.Key + " Count = " + std::to_string(c.Number) +
                     ", Time = " + Seconds(elapsed) + "s, TotalTime = " + Seconds(c.TotalTime) +
                     "s, AverageTime = " + Seconds(c.TotalTime / c.Number) + "s, MaxTime = " + Seconds(c.MaxTime) + "s");
  c.StartTime = now;
}

// Writes a snapshot and leaves the counters running; with no counters the file is empty.
void RuntimePerformance::Save() {
  std::string text;
  for (const Counter& c : State().list) {
    text += "RuntimePerformance ==> " + c.Key + " Count = " + std::to_string(c.Number) +
            ", TotalTime = " + Seconds(c.TotalTime) + "s, AverageTime = " + Seconds(c.TotalTime / c.Number) +
            "s, MaxTime = " + Seconds(c.MaxTime) + "s\n";
  }
  const std::filesystem::path folder(Utils::CUtils::realPersistentDataPath());
  // This overload throws when the folder can't be created, so Save then ends before writing.
  std::filesystem::create_directories(folder);
  // The tick count in the name gives successive saves their own files.
  Utils::WriteFileAtomically(folder / ("login_performance_" + std::to_string(LocalTicks()) + ".txt"),
                             Vantor::AsBytes(text));
}

// Both containers must be emptied together: a leftover index entry would point past the end of the
// list.
void RuntimePerformance::Clear() {
  State().list.clear();
  State().index.clear();
}

void RegisterRuntimePerformance() {
  engine::ClassBuilder<RuntimePerformance>("RuntimePerformance")
      .Static("Begin", [](std::string_view key) { RuntimePerformance::Begin(key); })
      .Static("End", [](std::string_view key) { RuntimePerformance::End(key); })
      .Static("Save", [] { RuntimePerformance::Save(); })
      .Static("Clear", [] { RuntimePerformance::Clear(); });
}

}  // namespace Vantor
