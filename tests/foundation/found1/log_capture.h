#pragma once
// Captures engine log lines for the foundation tests: while a LogCapture lives, every line written is
// recorded at once through the log's sink (in place of standard error).

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace found1_test {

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

  std::vector<engine::LogLine> Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  int Count(engine::LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& line : lines_) count += (line.level == level && line.text == text) ? 1 : 0;
    return count;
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

}  // namespace found1_test
