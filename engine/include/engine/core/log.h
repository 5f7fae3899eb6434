#pragma once
// The engine log: one per process, callable from any thread.
//
// Every line goes at once, on the writing thread, to the sink (standard error unless replaced),
// and is queued for the log event. The log event is raised only by DispatchPending(), which the
// frame loop calls once per frame on the main thread: it hands every queued line, in the order the
// lines were written, to each listener. The queue is bounded: when nobody dispatches, the oldest
// lines are dropped and counted, and the next dispatch first raises one warning saying how many.
//
// Threads: Info/Warning/Error/Write and SetSink from any thread. Subscribe, DispatchPending,
// SetPendingLimit and the subscription's destruction on the main thread only.
// Lifetime: the log's state is never destroyed, so logging from static destructors or from
// threads still running at exit is safe.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// "Info", "Warning", "Error".
std::string_view LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

// Writes one line somewhere. Called on the thread that logged, one call at a time (calls from
// different threads never overlap). A line the sink itself logs is queued but not sunk again.
using LogSink = std::function<void(LogLevel level, std::string_view text)>;
// Receives one line of the log event, on the main thread.
using LogListener = std::function<void(const LogLine& line)>;

// Keeps a listener subscribed while it lives; destroying or resetting it unsubscribes. Move-only.
// Unsubscribing during a dispatch takes effect at once (the listener gets no further lines).
class LogSubscription {
 public:
  LogSubscription() = default;
  LogSubscription(LogSubscription&& other) noexcept;
  LogSubscription& operator=(LogSubscription&& other) noexcept;
  LogSubscription(const LogSubscription&) = delete;
  LogSubscription& operator=(const LogSubscription&) = delete;
  ~LogSubscription();

  void Reset();
  bool IsActive() const { return id_ != 0; }

 private:
  friend class Log;
  explicit LogSubscription(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

class Log {
 public:
  static constexpr std::size_t kDefaultPendingLimit = 10000;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Replaces the sink and returns the previous one. An empty sink restores the standard-error
  // sink, which writes the text as is for Info, and "Warning: " or "Error: " before it otherwise.
  static LogSink SetSink(LogSink sink);

  // Adds a listener to the log event. A listener added during a dispatch gets the rest of that
  // dispatch, starting with the line being delivered. A listener may log (the line waits for the next dispatch) and may subscribe
  // or unsubscribe listeners.
  [[nodiscard]] static LogSubscription Subscribe(LogListener listener);

  // Raises the log event for every line queued so far, in order (lines written meanwhile wait for
  // the next call). An exception thrown by a listener is caught and reported to the sink; the
  // dispatch goes on. A dispatch started from inside a listener does nothing.
  static void DispatchPending();

  // Bound of the queue (at least 1); lowering it drops the oldest queued lines at once.
  static void SetPendingLimit(std::size_t limit);
  static std::size_t PendingCount();
  // Lines dropped from the queue since the process started.
  static std::uint64_t DroppedCount();

 private:
  friend class LogSubscription;
  static void Unsubscribe(std::uint64_t id);
};

}  // namespace engine
