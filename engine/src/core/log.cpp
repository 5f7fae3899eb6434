// The engine log.
//
// State: one LogState, created on first use and never destroyed (so it cannot dangle for a thread
// or static destructor that logs late). Two locks, each held briefly:
//   - queueMutex guards the pending queue and the drop counter (any thread);
//   - sinkMutex serialises sink calls and guards the sink itself (any thread).
// Listeners are touched only on the main thread, so they need no lock. They live in a deque that a
// dispatch walks by index, re-reading its size after every call: a listener added during the walk
// is reached (appending to a deque keeps references to the others valid); one removed is only
// marked (its function may be the one running) and erased once no walk is running.

#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace engine {
namespace {

void WriteToStandardError(LogLevel level, std::string_view text) {
  const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "Warning: " : "Error: ");
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

struct ListenerSlot {
  std::uint64_t id = 0;
  LogListener listener;
};

struct LogState {
  std::mutex queueMutex;
  std::deque<LogLine> pending;
  std::size_t pendingLimit = Log::kDefaultPendingLimit;
  std::uint64_t droppedTotal = 0;
  // Dropped since the last dispatch; announced by the next one.
  std::uint64_t droppedUnannounced = 0;
  // Set with each queued line (under queueMutex), cleared by the dispatch that takes them: the frame's
  // dispatch reads it without the lock, as most frames log nothing.
  std::atomic<bool> anyPending{false};

  std::mutex sinkMutex;
  LogSink sink = WriteToStandardError;

  // Main thread only.
  std::deque<ListenerSlot> listeners;
  std::uint64_t nextListenerId = 1;
  bool dispatching = false;
  bool listenersRemoved = false;
};

LogState& State() {
  static LogState* const state = new LogState();  // never deleted, on purpose (see above)
  return *state;
}

// Set while this thread runs the sink, so a sink that logs does not deadlock on sinkMutex.
thread_local bool tInSink = false;

void DropOldestOverLimit(LogState& state) {
  while (state.pending.size() > state.pendingLimit) {
    state.pending.pop_front();
    ++state.droppedTotal;
    ++state.droppedUnannounced;
  }
}

void Sink(LogLevel level, std::string_view text) {
  if (tInSink) return;
  LogState& state = State();
  std::lock_guard lock(state.sinkMutex);
  tInSink = true;
  try {
    state.sink(level, text);
  } catch (...) {
    // A failing sink must not take the logging thread down; there is nowhere left to report it.
  }
  tInSink = false;
}

void Deliver(LogState& state, const LogLine& line) {
  for (std::size_t i = 0; i < state.listeners.size(); ++i) {
    ListenerSlot& slot = state.listeners[i];
    if (slot.id == 0) continue;
    try {
      slot.listener(line);
    } catch (const std::exception& e) {
      Sink(LogLevel::Error, std::string("Log: a log listener threw: ") + e.what());
    } catch (...) {
      Sink(LogLevel::Error, "Log: a log listener threw a non-standard exception");
    }
  }
}

void EraseRemovedListeners(LogState& state) {
  if (!state.listenersRemoved) return;
  std::erase_if(state.listeners, [](const ListenerSlot& slot) { return slot.id == 0; });
  state.listenersRemoved = false;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  return "Info";
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  {
    std::lock_guard lock(state.queueMutex);
    state.pending.push_back(LogLine{level, std::string(text)});
    DropOldestOverLimit(state);
    state.anyPending.store(true, std::memory_order_release);
  }
  Sink(level, text);
}

LogSink Log::SetSink(LogSink sink) {
  LogState& state = State();
  std::lock_guard lock(state.sinkMutex);
  LogSink previous = std::move(state.sink);
  state.sink = sink ? std::move(sink) : LogSink(WriteToStandardError);
  return previous;
}

LogSubscription Log::Subscribe(LogListener listener) {
  LogState& state = State();
  const std::uint64_t id = state.nextListenerId++;
  state.listeners.push_back(ListenerSlot{id, std::move(listener)});
  return LogSubscription(id);
}

void Log::Unsubscribe(std::uint64_t id) {
  LogState& state = State();
  for (ListenerSlot& slot : state.listeners) {
    if (slot.id == id) {
      slot.id = 0;
      state.listenersRemoved = true;
      break;
    }
  }
  if (!state.dispatching) EraseRemovedListeners(state);
}

void Log::DispatchPending() {
  LogState& state = State();
  if (state.dispatching) return;

  if (!state.anyPending.load(std::memory_order_acquire)) return;
  // A deque allocates even when empty, so one is made only when lines wait.
  std::optional<std::deque<LogLine>> taken;
  std::uint64_t dropped = 0;
  {
    std::lock_guard lock(state.queueMutex);
    state.anyPending.store(false, std::memory_order_relaxed);
    if (state.pending.empty() && state.droppedUnannounced == 0) return;
    taken.emplace().swap(state.pending);
    dropped = std::exchange(state.droppedUnannounced, 0);
  }
  const std::deque<LogLine>& lines = *taken;

  state.dispatching = true;
  if (dropped > 0) {
    Deliver(state, LogLine{LogLevel::Warning, "Log: " + std::to_string(dropped) +
                                                  " earlier lines were dropped before the log event was raised"});
  }
  for (const LogLine& line : lines) Deliver(state, line);
  state.dispatching = false;
  EraseRemovedListeners(state);
}

void Log::SetPendingLimit(std::size_t limit) {
  LogState& state = State();
  std::lock_guard lock(state.queueMutex);
  state.pendingLimit = limit > 0 ? limit : 1;
  DropOldestOverLimit(state);
}

std::size_t Log::PendingCount() {
  LogState& state = State();
  std::lock_guard lock(state.queueMutex);
  return state.pending.size();
}

std::uint64_t Log::DroppedCount() {
  LogState& state = State();
  std::lock_guard lock(state.queueMutex);
  return state.droppedTotal;
}

LogSubscription::LogSubscription(LogSubscription&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

LogSubscription::~LogSubscription() { Reset(); }

void LogSubscription::Reset() {
  if (id_ != 0) Log::Unsubscribe(std::exchange(id_, 0));
}

}  // namespace engine
