// The frame loop: one World::RunFrame.
//
// Design note
// - A frame is a fixed sequence of passes (world.h lists them): clock, Start, Input stage, Update,
//   routines, LateUpdate, UI stage, end of frame, destroys, scene loads, log event. Nothing in one pass
//   reorders another.
// - Dispatch lists. Only components that need a call sit in a pass's list: `starting` holds enabled
//   components that have not started, `updating` / `lateUpdating` hold started, active and enabled
//   components whose class overrides the hook. Membership changes at the enable/disable moments, so a
//   pass calls straight through its list without testing flags. A class that does not override Update
//   reaches the empty base hook once, which flags it, and the pass drops it for good: the per-frame cost
//   is then paid only by components that have work.
// - The list rule: walk by index, re-read the length each step; removals leave a null slot; compaction
//   happens when the last hook scope closes (the end of the frame). A component disabled and enabled
//   again inside a pass re-enters at the end of the list; the frame stamped on it when it left after its
//   turn keeps it from running twice in one frame. Only entries added during the pass read that stamp.
// - Errors: every hook runs inside CallHook, which logs an exception and goes on with the next entry.
//   try/catch costs nothing on the path that does not throw.
// - Memory: the frame is one hook scope, so nothing destroyed during the frame is freed before its end.

#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "core/world_state.h"

namespace engine::detail {

namespace {

// ORDER FrameStage
const char* FrameStageName(FrameStage stage) { return stage == FrameStage::Input ? "Input" : "UI"; }

}  // namespace

void WorldState::RunStartPass() {
  for (std::size_t i = 0; i < starting.Size(); ++i) {
    Component* component = starting.At(i);
    if (!component) continue;
    starting.Remove(component);
    component->started_ = true;
    CallHook(*component, Moment::Start, [component] { component->Start(); });
    if (component->activeAndEnabled_ && !component->destroying_) JoinFramePasses(*component);
  }
}

namespace {

// Components lie far apart on the heap, so a pass over many of them waits on memory more than it
// works. The entry this far ahead is asked for early (its Component part: the vtable pointer and the
// fields a pass reads), so that its memory arrives while the ones before it run.
constexpr std::size_t kPrefetchAhead = 12;

// An empty slot (null) is asked for too: a prefetch never faults, and skipping it would cost a test
// on every entry.
void PrefetchComponent(const Component* component) {
  const auto at = reinterpret_cast<std::uintptr_t>(component);
  __builtin_prefetch(reinterpret_cast<const void*>(at));
  __builtin_prefetch(reinterpret_cast<const void*>(at + sizeof(Component) - 1));
}

}  // namespace

template <class List, class Call>
void WorldState::RunUpdatePass(List& list, bool Component::*baseReached, std::int64_t Component::*lastFrame,
                               Moment moment, Call call) {
  const std::int64_t frame = time.FrameCount();
  struct EndWalk {
    List& list;
    ~EndWalk() { list.EndWalk(); }
  } endWalk{list};
  auto turn = [&](std::size_t i, Component& component) {
    list.Reached(i);
    CallHook(component, moment, [&] { call(component); });
    if (component.*baseReached) list.Remove(&component);
  };
  // The entries there when the pass begins need no frame check: a slot is never reused during a pass, so
  // each has exactly this one turn. One that leaves after its turn is stamped with the frame
  // (LeaveFramePasses), so that if it comes back in this pass the check below skips it.
  const std::size_t initial = list.Size();
  const std::size_t prefetched = initial > kPrefetchAhead ? initial - kPrefetchAhead : 0;
  std::size_t i = 0;
  for (; i < prefetched; ++i) {
    PrefetchComponent(list.At(i + kPrefetchAhead));
    if (Component* component = list.At(i)) turn(i, *component);
  }
  for (; i < initial; ++i) {
    if (Component* component = list.At(i)) turn(i, *component);
  }
  // Entries added during the pass: components enabled by it, or disabled and enabled again.
  for (; i < list.Size(); ++i) {
    Component* component = list.At(i);
    if (!component || component->*lastFrame == frame) continue;
    component->*lastFrame = frame;
    turn(i, *component);
  }
}

void WorldState::RunFrameStage(FrameStage stage) {
  // By index: a stage may make a system that joins this very stage.
  auto& entries = stages[static_cast<std::size_t>(stage)];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    WorldSystem* system = entries[i].system;
    try {
      system->RunFrameStage(stage);
    } catch (...) {
      Log::Error(std::string("Exception in the ") + FrameStageName(stage) + " stage of " + system->SystemName() +
                 ": " + DescribeException(std::current_exception()));
    }
  }
}

void WorldState::RunFrame(double unscaledDelta) {
  VANTOR_ASSERT(!inFrame, "World::RunFrame called from inside a frame");
  Scope scope(*this);
  inFrame = true;
  time.BeginFrame(unscaledDelta);

  RunStartPass();
  RunFrameStage(FrameStage::Input);
  RunUpdatePass(updating, &Component::baseUpdateReached_, &Component::lastUpdateFrame_, Moment::Update,
                [](Component& c) { c.Update(); });
  routines.RunRoutinePass();
  RunUpdatePass(lateUpdating, &Component::baseLateUpdateReached_, &Component::lastLateUpdateFrame_,
                Moment::LateUpdate, [](Component& c) { c.LateUpdate(); });
  RunFrameStage(FrameStage::UI);
  routines.RunEndOfFramePass();
  RunDestroyPass();

  // Loads asked for by the loads themselves (a builder asking for another scene) wait for the next frame.
  std::vector<SceneDirectory::Request> loads = std::move(scenes.pending);
  scenes.pending.clear();
  for (const auto& load : loads) LoadSceneNow(load.name, load.mode);

  inFrame = false;
  Log::DispatchPending();
}

}  // namespace engine::detail
