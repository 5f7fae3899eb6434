#pragma once
// UnixClock: the wall clock the platform glue stamps reports and notifications with (Unix seconds,
// universal time). The system clock by default; a host or test may set another source.
// Thread: main thread only.

#include <cstdint>
#include <functional>

namespace Vantor::Platform {

class UnixClock {
 public:
  UnixClock() = delete;
  // Seconds since 1970-01-01 UTC, with fraction.
  static double Now();
  // Whole seconds (the fraction dropped).
  static std::int64_t NowSeconds();
  // Replaces the source; an empty function restores the system clock.
  static void SetSource(std::function<double()> source);
};

}  // namespace Vantor::Platform
