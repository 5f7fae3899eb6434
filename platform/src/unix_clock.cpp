/*
 * Gives Unix time in seconds from the system clock, or from a replacement source while one is set.
 */
#include "platform/unix_clock.h"

#include <chrono>
#include <cmath>

namespace Vantor::Platform {

namespace {
std::function<double()>& Source() {
  static std::function<double()> source;
  return source;
}
}  // namespace

double UnixClock::Now() {
  if (const auto& source = Source()) return source();
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

// Floor keeps whole seconds in step before 1970 too: -0.5 gives -1, where a plain cast would give
// 0.
std::int64_t UnixClock::NowSeconds() { return static_cast<std::int64_t>(std::floor(Now())); }

void UnixClock::SetSource(std::function<double()> source) { Source() = std::move(source); }

}  // namespace Vantor::Platform
