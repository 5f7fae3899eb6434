#pragma once
// EventSystemRunner: the World's enabled event systems and raycasters, and the Input stage step that
// runs the current event system (after the input system: a later order in the same stage).

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/core/world_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {

class World;

class EventSystemRunner final : public WorldSystem {
 public:
  static constexpr int kStageOrder = 100;  // the input system runs at 0

  explicit EventSystemRunner(World& world);
  static EventSystemRunner& Of(World& world) { return world.System<EventSystemRunner>(); }

  void RunFrameStage(FrameStage stage) override;
  const char* SystemName() const override { return "EventSystemRunner"; }

  // The first enabled event system still alive, or null.
  EventSystem* Current() const;
  void Add(EventSystem& system);
  void Remove(EventSystem& system);

  // Enabled raycasters in the order they were enabled.
  const std::vector<Ref<UIRaycaster>>& Raycasters() const { return raycasters_; }
  void Add(UIRaycaster& raycaster);
  void Remove(UIRaycaster& raycaster);

 private:
  std::vector<Ref<EventSystem>> systems_;
  std::vector<Ref<UIRaycaster>> raycasters_;
};

}  // namespace engine
