#pragma once
// The download speed window: bytes received are summed from the first piece on, and once a second or
// more has passed the window yields its rate and closes; the next piece opens a new one.
//
// Threads: not synchronised; the owner holds its own lock around every call.

#include <chrono>
#include <cstdint>
#include <optional>

namespace Vantor::Update::detail {

class ReceiveRateWindow {
 public:
  // Adds bytes to the window (opening it with them when closed). Returns the rate, in units of
  // bytesPerUnit bytes per second, when the window has lasted a second or more, and closes it then;
  // nothing otherwise.
  std::optional<double> Add(std::int64_t bytes, double bytesPerUnit = 1.0) {
    const auto now = std::chrono::steady_clock::now();
    if (!openedAt_) {
      openedAt_ = now;
      total_ = bytes;
      return std::nullopt;
    }
    total_ += bytes;
    const double seconds = std::chrono::duration<double>(now - *openedAt_).count();
    if (seconds < 1.0) return std::nullopt;
    openedAt_.reset();
    return static_cast<double>(total_) / (seconds * bytesPerUnit);
  }
  // Closes the window; what it held is forgotten.
  void Close() { openedAt_.reset(); }

 private:
  std::int64_t total_ = 0;
  std::optional<std::chrono::steady_clock::time_point> openedAt_;
};

}  // namespace Vantor::Update::detail
