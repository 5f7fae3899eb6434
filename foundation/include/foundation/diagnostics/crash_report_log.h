#pragma once
// The crash reporter's log call, as the logger sees it. The crash-report glue of the platform layer
// implements it and hands it to TLogger::SetCrashReportLog; until then warnings go nowhere else.
//
// Thread: Log is called on the main thread (from the engine's log event).
// An implementation must not write warnings to the engine log itself: they would come back to it.

#include <string_view>

class ICrashReportLog {
 public:
  enum class Level { Info, Warning, Error };

  virtual ~ICrashReportLog() = default;
  virtual void Log(Level level, std::string_view message) = 0;
};
