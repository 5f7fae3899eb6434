#pragma once
// Records every engine log line written while a LogCapture lives, in place of standard error.
//
// Lines arrive through the log's sink, so they are recorded at once, on the thread that logged.
// Threads: every method may be called from any thread. Lifetime: the previous sink is restored when
// the capture is destroyed; captures nest (the inner one wins while it lives). Not copyable.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace vantor_test {

class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      std::lock_guard lock(mutex_);
      lines_.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy of the lines recorded so far, in the order they were written.
  std::vector<engine::LogLine> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  // How many lines of this level have exactly this text.
  int Count(engine::LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& line : Lines()) n += (line.level == level && line.text == text) ? 1 : 0;
    return n;
  }
  // How many lines of this level contain `part`.
  int CountContaining(engine::LogLevel level, std::string_view part) const {
    int n = 0;
    for (const auto& line : Lines()) n += (line.level == level && line.text.find(part) != std::string::npos) ? 1 : 0;
    return n;
  }
  // How many lines have the level Error.
  std::size_t CountErrors() const {
    std::size_t n = 0;
    for (const auto& line : Lines()) n += line.level == engine::LogLevel::Error ? 1 : 0;
    return n;
  }
  // Whether any line, written as "<Level>: <text>" (e.g. "Error: boom"), contains `piece`.
  bool Contains(std::string_view piece) const {
    for (const auto& line : Lines())
      if ((std::string(engine::LogLevelName(line.level)) + ": " + line.text).find(piece) != std::string::npos)
        return true;
    return false;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<engine::LogLine> lines_;
  engine::LogSink previous_;
};

}  // namespace vantor_test
