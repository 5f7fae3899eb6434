// EventSystemRunner: the lists of event systems and raycasters, and the Input stage step.

#include "ui/event_system_runner.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace engine {

EventSystemRunner::EventSystemRunner(World& world) {
  // The input system first: made later, in the middle of the Input stage, it would join ahead of this
  // runner and move it to a later place of the stage being run, which would then run it twice.
  InputSystem::Of(world);
  world.JoinFrameStage(FrameStage::Input, kStageOrder, *this);
}

void EventSystemRunner::RunFrameStage(FrameStage stage) {
  if (stage != FrameStage::Input) return;
  if (EventSystem* system = Current()) system->Process();
}

EventSystem* EventSystemRunner::Current() const {
  for (const Ref<EventSystem>& system : systems_)
    if (system) return system.Get();
  return nullptr;
}

void EventSystemRunner::Add(EventSystem& system) { systems_.emplace_back(&system); }
void EventSystemRunner::Remove(EventSystem& system) { std::erase(systems_, Ref<EventSystem>(&system)); }
void EventSystemRunner::Add(UIRaycaster& raycaster) { raycasters_.emplace_back(&raycaster); }
void EventSystemRunner::Remove(UIRaycaster& raycaster) { std::erase(raycasters_, Ref<UIRaycaster>(&raycaster)); }

}  // namespace engine
