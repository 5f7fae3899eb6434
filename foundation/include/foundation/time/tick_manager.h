#pragma once
// TickManager and ITick: a per-frame tick list for objects that are not components (global namespace).
//
// The list is process-wide; the TickManager component, on its own scene object "TickManager" made on
// first use, walks it once per frame and calls Tick() of each entry. The walk goes by index and re-reads
// the count each step: an entry added during the pass is called in the same pass, and removing one
// during the pass skips the entry after it. When the component is destroyed (with its scene) the list
// is cleared, and the next AddTick makes a new TickManager.
//
// Lifetime: the list holds ITick pointers without owning them; an ITick takes itself off the list when
// it is destroyed, so the list never holds a dangling entry.
// Thread: main thread only.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class ITick {
 public:
  virtual void Tick() = 0;

 protected:
  ITick() = default;
  ITick(const ITick&) = default;
  ITick& operator=(const ITick&) = default;
  // Removes this object from the tick list.
  virtual ~ITick();
};

class TickManager final : public engine::Component {
 public:
  // Makes the TickManager when there is none; adds tick unless it is listed already.
  static void AddTick(ITick* tick);
  // Removes its first occurrence.
  static void RemoveTick(ITick* tick);
  static void Clear();
  // The live TickManager, made (on a new scene object "TickManager") when there is none.
  static TickManager* instance();
  // The list in tick order (for inspection).
  static const std::vector<ITick*>& ticks();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
