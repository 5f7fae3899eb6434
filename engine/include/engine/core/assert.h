#pragma once
// VANTOR_ASSERT(condition, message): a check of the program's own invariants that stays on in every
// build type (NDEBUG does not remove it). A broken invariant writes one line naming the condition,
// the message and the place to standard error, then aborts: running on would corrupt state further.
// The line bypasses the log's sink on purpose, as a replaced sink (a test's capture) would swallow
// the last words of the process.
//
// Not for outside input: a bad packet, file or script argument is an error or a log line, never an
// abort.

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

[[noreturn]] inline void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "Error: assertion failed: %s (%s) at %s:%d\n", message, condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail

#define VANTOR_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
