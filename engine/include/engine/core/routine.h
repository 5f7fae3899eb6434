#pragma once
// Routines: operations that wait across frames, written as C++20 coroutines and hosted on a component.
//
//   engine::Routine Blink(Lamp* lamp) {
//     while (true) {
//       lamp->Toggle();
//       co_await engine::WaitForSeconds{0.5f};   // seconds of scaled game time
//     }
//   }
//   engine::RoutineHandle h = component->StartRoutine(Blink(lamp));
//
// Waits (co_await inside a Routine; anything else does not compile):
//   NextFrame{}            resumes in the next frame's routine pass.
//   WaitForSeconds{s}      resumes in the first routine pass at which scaled time has advanced by s
//                          (s <= 0 behaves as NextFrame). A time scale of 0 holds it.
//   WaitForEndOfFrame{}    resumes at the end of this frame (after LateUpdate), or of the next frame when
//                          the wait starts during the end-of-frame pass.
//   handle (RoutineHandle) resumes when that routine ends for any reason (finished, stopped, failed, its
//                          host destroyed); at once when it is not running.
//   waitObject             any engine::WaitObject (e.g. WaitUntil, WaitWhile): KeepWaiting() is polled once
//                          per frame in the routine pass, first in the frame after the wait starts. The wait
//                          object must outlive the wait (a temporary in the co_await expression does); one
//                          that is also an engine object (a component that can be waited on) may be
//                          destroyed meanwhile: the wait then ends at the next poll.
// Timed waits use scaled time; nothing in a routine uses the wall clock.
//
// Lifetime: a routine runs at once, up to its first wait, inside StartRoutine. It ends when its body
// returns, when it is stopped (by handle, by StopAllRoutines, or because its host's object is deactivated
// or its host destroyed), or when it throws: the exception is logged through engine::Log and ends only
// that routine. Stopping destroys the coroutine frame at once (its locals' destructors run), or at its
// next wait when it stops itself. Locals holding engine objects should hold Refs.
// Coroutine pitfalls: parameters are copied into the routine only when taken by value (a reference
// parameter must outlive the routine), and a lambda coroutine reads its captures through the lambda
// object, which must outlive the routine too; prefer member or free functions with by-value parameters.
// Thread: main thread only.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/core/object.h"

namespace engine {

class Component;
class RoutineHandle;
class WaitObject;

namespace detail {
class RoutineScheduler;
struct RoutinePromise;

// Out-of-line suspension points (routine_scheduler.cpp): each registers the suspended routine with its
// scheduler's wait list.
void SuspendNextFrame(RoutinePromise& promise);
void SuspendSeconds(RoutinePromise& promise, float seconds);
void SuspendEndOfFrame(RoutinePromise& promise);
void SuspendOnObject(RoutinePromise& promise, WaitObject& waitObject);
// False when the awaited routine is not running (then the waiter goes on at once).
bool SuspendOnRoutine(RoutinePromise& promise, const RoutineHandle& awaited);
}  // namespace detail

// Wait markers.
struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0.0f;
};
struct WaitForEndOfFrame {};

// A wait polled once per frame; the routine goes on in the first poll that answers false.
// KeepWaiting() may throw: that ends the waiting routine, logged.
class WaitObject {
 public:
  virtual ~WaitObject() = default;
  virtual bool KeepWaiting() = 0;
};

// Waits until the predicate answers true.
class WaitUntil final : public WaitObject {
 public:
  explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool KeepWaiting() override { return !predicate_(); }

 private:
  std::function<bool()> predicate_;
};

// Waits while the predicate answers true.
class WaitWhile final : public WaitObject {
 public:
  explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool KeepWaiting() override { return predicate_(); }

 private:
  std::function<bool()> predicate_;
};

// The return type of a routine coroutine. Move-only; a Routine that is never started destroys its
// coroutine frame without running it.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend struct detail::RoutinePromise;
  friend class Component;
  friend class detail::RoutineScheduler;
  explicit Routine(std::coroutine_handle<detail::RoutinePromise> handle) : handle_(handle) {}

  std::coroutine_handle<detail::RoutinePromise> handle_;
};

// A weak handle to a started routine. Reads as not running once the routine has ended, even after its
// World is gone. Cheap to copy. co_await a handle to wait for that routine's end.
class RoutineHandle {
 public:
  RoutineHandle() noexcept : block_(&detail::gDeadLifeBlock) {}
  RoutineHandle(const RoutineHandle& other) noexcept : block_(other.block_) {
    detail::RetainLifeBlock(block_);
  }
  RoutineHandle& operator=(const RoutineHandle& other) noexcept {
    detail::RetainLifeBlock(other.block_);
    detail::ReleaseLifeBlock(block_);
    block_ = other.block_;
    return *this;
  }
  ~RoutineHandle() { detail::ReleaseLifeBlock(block_); }

  bool IsRunning() const noexcept { return block_->target != nullptr; }
  explicit operator bool() const noexcept { return IsRunning(); }
  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept {
    return a.block_ == b.block_;
  }

 private:
  friend class detail::RoutineScheduler;
  explicit RoutineHandle(detail::LifeBlock* block) noexcept : block_(block) { detail::RetainLifeBlock(block_); }

  detail::LifeBlock* block_;  // target: the scheduler's record of the routine while it runs
};

namespace detail {

struct RoutinePromise {
  RoutineScheduler* scheduler = nullptr;  // set when the routine is started
  std::uint32_t slot = 0;                 // its record in the scheduler
  std::exception_ptr failure;             // what ended it, if it threw

  Routine get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
  }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { failure = std::current_exception(); }

  template <class Suspend>
  struct Awaiter {
    Suspend suspend;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<RoutinePromise> h) { suspend(h.promise()); }
    void await_resume() const noexcept {}
  };
  template <class Suspend>
  static Awaiter<Suspend> MakeAwaiter(Suspend suspend) {
    return Awaiter<Suspend>{std::move(suspend)};
  }

  auto await_transform(NextFrame) {
    return MakeAwaiter([](RoutinePromise& p) { SuspendNextFrame(p); });
  }
  auto await_transform(WaitForSeconds wait) {
    return MakeAwaiter([s = wait.seconds](RoutinePromise& p) { SuspendSeconds(p, s); });
  }
  auto await_transform(WaitForEndOfFrame) {
    return MakeAwaiter([](RoutinePromise& p) { SuspendEndOfFrame(p); });
  }
  auto await_transform(WaitObject& wait) {
    return MakeAwaiter([w = &wait](RoutinePromise& p) { SuspendOnObject(p, *w); });
  }
  auto await_transform(WaitObject&& wait) { return await_transform(static_cast<WaitObject&>(wait)); }

  struct RoutineAwaiter {
    RoutineHandle awaited;
    bool await_ready() const noexcept { return !awaited.IsRunning(); }
    bool await_suspend(std::coroutine_handle<RoutinePromise> h) { return SuspendOnRoutine(h.promise(), awaited); }
    void await_resume() const noexcept {}
  };
  RoutineAwaiter await_transform(const RoutineHandle& handle) { return RoutineAwaiter{handle}; }
};

}  // namespace detail

inline Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

inline Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
