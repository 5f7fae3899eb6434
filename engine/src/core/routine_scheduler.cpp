// The routine scheduler.
//
// Design note
// - Each started routine owns one Record in `records_`, a deque whose elements never move: a
//   RoutineHandle reaches its record through a shared LifeBlock (target = the record while the routine
//   runs, null once it ended), and the coroutine's promise knows its slot. Free slots are reused.
// - A suspended routine sits in exactly one wait structure, as a WaitRef {slot, ticket}. The record's
//   ticket is bumped whenever the routine suspends, resumes or ends, so an entry left behind by a routine
//   that was stopped (or whose slot now holds another routine) no longer matches and is skipped: stopping
//   never has to search the wait lists.
// - Wait structures: a min-heap of timed waits keyed on scaled wake time (only due entries are touched,
//   so thousands of waiting routines cost nothing per frame until they wake); lists of next-frame,
//   end-of-frame and wait-object waits. The lists follow the engine's list rule (walk by index, re-read
//   the length, so waits that begin during the pass are seen), and each entry carries the frame (or
//   end-of-frame pass) in which it began: an entry is due only in a later one, so a routine that waits
//   again while being resumed waits for the next frame, never loops within one.
// - A routine waiting for another sits in that one's `waiters`. When a routine ends for any reason its
//   waiters move to `woken_`, which is drained after every resumption the scheduler makes and at the start
//   of each pass, so they go on in the same pass (and never from inside a caller's Update or StopRoutine).
// - Ending: the coroutine frame is destroyed at once when the routine is suspended; a routine that is
//   stopped while it executes (it stopped itself, or destroyed its own host) is marked and ends at its
//   next wait. Exceptions are caught by the promise and logged when the frame is found done.
// - Time: timed waits compare against FrameTime::Time() (scaled), which only moves at the start of a
//   frame, so a time scale of 0 holds them.

#include "core/routine_scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"
#include "core/hook_call.h"

namespace engine {
namespace detail {

void SuspendNextFrame(RoutinePromise& p) { p.scheduler->SuspendNextFrame(p.slot); }
void SuspendSeconds(RoutinePromise& p, float seconds) { p.scheduler->SuspendSeconds(p.slot, seconds); }
void SuspendEndOfFrame(RoutinePromise& p) { p.scheduler->SuspendEndOfFrame(p.slot); }
void SuspendOnObject(RoutinePromise& p, WaitObject& w) { p.scheduler->SuspendOnObject(p.slot, w); }
bool SuspendOnRoutine(RoutinePromise& p, const RoutineHandle& awaited) {
  return p.scheduler->SuspendOnRoutine(p.slot, awaited);
}

namespace {

bool TimedAfter(const auto& a, const auto& b) {
  return a.wakeTime != b.wakeTime ? a.wakeTime > b.wakeTime : a.order > b.order;
}

}  // namespace

RoutineScheduler::RoutineScheduler(const FrameTime& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
  // The World stops every routine when it destroys its objects; anything left (a routine whose host
  // never joined a World) is ended without resuming it.
  for (Record& record : records_)
    if (record.handle) Finish(record);
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
    records_.back().slot = slot;
  }
  Record& record = records_[slot];
  record.handle = routine.handle_;
  routine.handle_ = {};
  record.handle.promise().scheduler = this;
  record.handle.promise().slot = slot;
  record.life = NewLifeBlock(&record);
  record.stopRequested = false;
  record.waiters.clear();
  LinkToHost(record, host);
  ++running_;

  RoutineHandle handle(record.life);
  Resume(WaitRef{slot, record.ticket});
  return handle;
}

Component* RoutineScheduler::HostOf(const RoutineHandle& handle) {
  auto* record = static_cast<Record*>(handle.block_->target);
  return record ? record->host : nullptr;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto* record = static_cast<Record*>(handle.block_->target);
  if (!record) return;
  if (record->executing) {
    record->stopRequested = true;
    UnlinkFromHost(*record);
    return;
  }
  Finish(*record);
}

void RoutineScheduler::StopAll(Component& host) {
  while (host.routineHead_ != Component::kNoSlot) {
    Record& record = records_[host.routineHead_];
    if (record.executing) {
      record.stopRequested = true;
      UnlinkFromHost(record);
    } else {
      Finish(record);
    }
  }
}

bool RoutineScheduler::IsValid(const WaitRef& ref) const {
  const Record& record = records_[ref.slot];
  return record.handle && record.ticket == ref.ticket;
}

RoutineScheduler::WaitRef RoutineScheduler::BeginWait(std::uint32_t slot) {
  Record& record = records_[slot];
  return WaitRef{slot, ++record.ticket};
}

void RoutineScheduler::SuspendNextFrame(std::uint32_t slot) {
  nextFrame_.push_back(FrameWait{BeginWait(slot), time_.FrameCount()});
}

void RoutineScheduler::SuspendSeconds(std::uint32_t slot, float seconds) {
  const double now = time_.Time();
  const double wake = now + static_cast<double>(seconds);
  // A wait that cannot end later than now (zero, negative, too small to move the clock, NaN) waits one
  // frame, like any wait.
  if (!(wake > now)) {
    SuspendNextFrame(slot);
    return;
  }
  PushTimed(TimedWait{wake, timedOrder_++, BeginWait(slot)});
}

void RoutineScheduler::SuspendEndOfFrame(std::uint32_t slot) {
  endOfFrame_.push_back(FrameWait{BeginWait(slot), endOfFramePasses_});
}

void RoutineScheduler::SuspendOnObject(std::uint32_t slot, WaitObject& waitObject) {
  auto* engineObject = dynamic_cast<Object*>(&waitObject);
  objectWaits_.push_back(
      ObjectWait{BeginWait(slot), time_.FrameCount(), &waitObject, Ref<Object>(engineObject), engineObject != nullptr});
}

bool RoutineScheduler::SuspendOnRoutine(std::uint32_t slot, const RoutineHandle& awaited) {
  auto* target = static_cast<Record*>(awaited.block_->target);
  if (!target) return false;
  if (target->slot == slot) {
    Log::Error("A routine cannot wait for its own end; the wait is skipped");
    return false;
  }
  target->waiters.push_back(BeginWait(slot));
  return true;
}

void RoutineScheduler::PushTimed(const TimedWait& wait) {
  timed_.push_back(wait);
  std::push_heap(timed_.begin(), timed_.end(), [](const TimedWait& a, const TimedWait& b) { return TimedAfter(a, b); });
}

void RoutineScheduler::PopTimed() {
  std::pop_heap(timed_.begin(), timed_.end(), [](const TimedWait& a, const TimedWait& b) { return TimedAfter(a, b); });
  timed_.pop_back();
}

void RoutineScheduler::Resume(const WaitRef& ref) {
  if (!IsValid(ref)) return;
  Record& record = records_[ref.slot];
  ++record.ticket;
  record.executing = true;
  record.handle.resume();
  record.executing = false;
  if (record.handle.done() || record.stopRequested) Finish(record);
}

void RoutineScheduler::Finish(Record& record) {
  VANTOR_ASSERT(record.handle && !record.executing, "a routine finished twice or while it runs");
  std::coroutine_handle<RoutinePromise> handle = record.handle;
  record.handle = {};
  ++record.ticket;
  --running_;
  Component* host = record.host;
  UnlinkFromHost(record);
  record.life->target = nullptr;
  ReleaseLifeBlock(record.life);
  record.life = nullptr;
  for (const WaitRef& waiter : record.waiters) woken_.push_back(waiter);
  record.waiters.clear();

  if (handle.done() && handle.promise().failure) {
    std::string what = DescribeException(handle.promise().failure);
    Log::Error("Routine on " + DescribeComponent(host) + " ended by an exception: " + what);
  }
  // The slot is freed only after the frame is gone: destroying it runs the routine's local destructors,
  // which may start routines of their own.
  handle.destroy();
  freeSlots_.push_back(record.slot);
}

void RoutineScheduler::DrainWoken() {
  // Index walk with a re-read length: waiters woken by a routine that this drain resumes go on too.
  for (std::size_t i = 0; i < woken_.size(); ++i) {
    const WaitRef ref = woken_[i];
    Resume(ref);
  }
  woken_.clear();
}

void RoutineScheduler::LinkToHost(Record& record, Component& host) {
  record.host = &host;
  record.prevOnHost = kNoHostLink;
  record.nextOnHost = host.routineHead_;
  if (host.routineHead_ != Component::kNoSlot) records_[host.routineHead_].prevOnHost = record.slot;
  host.routineHead_ = record.slot;
}

void RoutineScheduler::UnlinkFromHost(Record& record) {
  if (!record.host) return;
  if (record.prevOnHost != kNoHostLink)
    records_[record.prevOnHost].nextOnHost = record.nextOnHost;
  else
    record.host->routineHead_ = record.nextOnHost == kNoHostLink ? Component::kNoSlot : record.nextOnHost;
  if (record.nextOnHost != kNoHostLink) records_[record.nextOnHost].prevOnHost = record.prevOnHost;
  record.prevOnHost = record.nextOnHost = kNoHostLink;
  record.host = nullptr;
}

template <class Wait, class IsDue>
void RoutineScheduler::RunFrameWaits(std::vector<Wait>& waits, IsDue isDue) {
  std::size_t keep = 0;
  for (std::size_t i = 0; i < waits.size(); ++i) {
    const Wait wait = waits[i];  // a copy: resuming may append to `waits`
    if (!IsValid(wait.who)) continue;
    if (!isDue(wait)) {
      if (IsValid(wait.who)) waits[keep++] = wait;  // the poll itself may have ended the routine
      continue;
    }
    Resume(wait.who);
    DrainWoken();
  }
  waits.resize(keep);
}

void RoutineScheduler::RunRoutinePass() {
  DrainWoken();
  const double now = time_.Time();
  while (!timed_.empty() && timed_.front().wakeTime <= now) {
    const WaitRef who = timed_.front().who;
    PopTimed();
    Resume(who);
    DrainWoken();
  }
  const std::int64_t frame = time_.FrameCount();
  RunFrameWaits(nextFrame_, [frame](const FrameWait& w) { return w.stamp < frame; });
  RunFrameWaits(objectWaits_, [this, frame](const ObjectWait& w) {
    if (w.stamp >= frame) return false;
    if (w.isEngineObject && !w.engineObject) return true;  // destroyed: nothing left to wait for
    try {
      return !w.object->KeepWaiting();
    } catch (...) {
      // The poll failed: end the waiting routine the way its own exception would.
      const std::string what = DescribeException(std::current_exception());
      if (IsValid(w.who)) {
        Record& record = records_[w.who.slot];
        Log::Error("Routine on " + DescribeComponent(record.host) + " ended by an exception from its wait object: " + what);
        Finish(record);
      }
      return false;
    }
  });
}

void RoutineScheduler::RunEndOfFramePass() {
  ++endOfFramePasses_;
  DrainWoken();
  const std::int64_t pass = endOfFramePasses_;
  RunFrameWaits(endOfFrame_, [pass](const FrameWait& w) { return w.stamp < pass; });
}

}  // namespace detail

// A started routine (a delayed call's handle, for instance): a value that reads as not running once
// the routine has ended.
void RegisterRoutineHandle() {
  ClassBuilder<RoutineHandle>("RoutineHandle", ClassKind::Value)
      .Property("isRunning", &RoutineHandle::IsRunning)
      .Operator(Operator::Eq, [](const RoutineHandle& a, const RoutineHandle& c) { return a == c; });
}

}  // namespace engine
