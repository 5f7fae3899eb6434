#pragma once
// RoutineScheduler: runs the routines of one World. Design note in routine_scheduler.cpp.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Component;
class FrameTime;
}  // namespace engine

namespace engine::detail {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Takes the routine, runs it up to its first wait and returns its handle.
  RoutineHandle Start(Component& host, Routine routine);
  // The routine's host, or null when the handle is not running.
  static Component* HostOf(const RoutineHandle& handle);
  void Stop(const RoutineHandle& handle);
  void StopAll(Component& host);

  // Frame passes (see world.h for where they sit in a frame).
  void RunRoutinePass();
  void RunEndOfFramePass();

  std::size_t RunningCount() const { return running_; }

  // Suspension points, called from the awaiters in routine.h.
  void SuspendNextFrame(std::uint32_t slot);
  void SuspendSeconds(std::uint32_t slot, float seconds);
  void SuspendEndOfFrame(std::uint32_t slot);
  void SuspendOnObject(std::uint32_t slot, WaitObject& waitObject);
  bool SuspendOnRoutine(std::uint32_t slot, const RoutineHandle& awaited);

 private:
  // A reference to one suspension of one routine: valid while the record's ticket still matches.
  struct WaitRef {
    std::uint32_t slot;
    std::uint32_t ticket;
  };
  struct Record {
    std::coroutine_handle<RoutinePromise> handle;  // null when the slot is free
    Component* host = nullptr;                     // null once stopped while running
    LifeBlock* life = nullptr;                     // shared with RoutineHandles; target = this record
    std::uint32_t slot = 0;
    std::uint32_t ticket = 0;  // bumped at every suspension, resumption and release
    std::uint32_t prevOnHost = kNoHostLink;
    std::uint32_t nextOnHost = kNoHostLink;
    bool executing = false;      // inside resume() now
    bool stopRequested = false;  // stopped while executing: end at the next wait
    std::vector<WaitRef> waiters;  // routines waiting for this one's end
  };
  struct FrameWait {
    WaitRef who;
    std::int64_t stamp;  // frame (or end-of-frame pass) in which the wait began
  };
  struct ObjectWait {
    WaitRef who;
    std::int64_t stamp;
    WaitObject* object;
    // When the wait object is also an engine object (a component that can be waited on): its liveness,
    // so that a destroyed one ends the wait instead of being polled.
    Ref<Object> engineObject;
    bool isEngineObject;
  };
  struct TimedWait {
    double wakeTime;
    std::uint64_t order;  // ties in wake time keep the order the waits began
    WaitRef who;
  };
  static constexpr std::uint32_t kNoHostLink = 0xFFFFFFFFu;

  bool IsValid(const WaitRef& ref) const;
  WaitRef BeginWait(std::uint32_t slot);
  void Resume(const WaitRef& ref);
  void Finish(Record& record);
  void DrainWoken();
  void LinkToHost(Record& record, Component& host);
  void UnlinkFromHost(Record& record);
  void PushTimed(const TimedWait& wait);
  void PopTimed();
  template <class Wait, class IsDue>
  void RunFrameWaits(std::vector<Wait>& waits, IsDue isDue);

  const FrameTime& time_;
  std::deque<Record> records_;  // a deque so records never move (handles point at them)
  std::vector<std::uint32_t> freeSlots_;
  std::vector<TimedWait> timed_;  // a min-heap on (wakeTime, order)
  std::vector<FrameWait> nextFrame_;
  std::vector<FrameWait> endOfFrame_;
  std::vector<ObjectWait> objectWaits_;
  std::vector<WaitRef> woken_;  // waiters of routines that ended, to resume at the next drain
  std::uint64_t timedOrder_ = 0;
  std::int64_t endOfFramePasses_ = 0;
  std::size_t running_ = 0;
};

}  // namespace engine::detail
