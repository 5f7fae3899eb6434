#pragma once
// RuntimePerformance: named timing counters for scripts (static; global namespace for scripts).
//
//   Begin(key)  a new key gets a counter (Number 1, started now); a known key only counts Number up
//               (its start stays)
//   End(key)    unknown keys are ignored. elapsed = now - start; TotalTime += elapsed; MaxTime grows
//               to elapsed; the engine error log gets "RuntimePerformance ==> {key} Count = {Number},
//               Time = {elapsed}s, TotalTime = {TotalTime}s, AverageTime = {TotalTime / Number}s,
//               MaxTime = {MaxTime}s" (seconds with six decimals); then start = now, so repeated
//               Begin/End pairs on one key measure from the previous End
//   Save()      writes one line per counter, in the order keys were first begun, to
//               "<real persistent folder>/login_performance_<local time in ticks>.txt" (ticks: 100 ns
//               units since 0001-01-01), replacing any file of that name
//   Clear()     forgets every counter
// Times are measured on a monotonic clock (a change of the wall clock does not distort them).
// Threads: main thread.

#include <chrono>
#include <string>
#include <string_view>

namespace Vantor {

class RuntimePerformance {
 public:
  RuntimePerformance() = delete;

  using Clock = std::chrono::steady_clock;
  struct Counter {
    std::string Key;
    Clock::time_point StartTime;
    Clock::duration TotalTime{};
    Clock::duration MaxTime{};
    int Number = 0;
  };

  static void Begin(std::string_view rKey);
  static void End(std::string_view rKey);
  // Throws std::filesystem::filesystem_error when the file cannot be written.
  static void Save();
  static void Clear();
};

}  // namespace Vantor
