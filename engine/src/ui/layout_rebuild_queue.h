#pragma once
// LayoutRebuildQueue: the World's marked layout roots and the layout step of the UI stage
// (layout_rebuilder.h has the rules). Only engine UI sources include this.

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world_system.h"
#include "engine/ui/rect_transform.h"
#include "ui/layout_passes.h"

namespace engine {

class World;

class LayoutRebuildQueue final : public WorldSystem {
 public:
  // Makes sure the World runs a UI stage, which holds the layout step.
  explicit LayoutRebuildQueue(World& world);

  const char* SystemName() const override { return "LayoutRebuildQueue"; }

  void Mark(RectTransform& root);
  // Rebuilds the roots marked before this call, outer ones first, each once.
  void RebuildMarked();

 private:
  struct Due {
    int depth;
    std::size_t markOrder;
    InstanceId id;
    Ref<RectTransform> root;
  };

  // The root is being rebuilt or waits in this step's list.
  bool StillDue(InstanceId id) const;
  void TakeMarked();

  std::vector<Ref<RectTransform>> marked_;
  std::vector<Due> due_;
  // While rebuilding: the index in due_ of the root being rebuilt.
  std::size_t current_ = 0;
  bool rebuilding_ = false;
  detail::LayoutScratch scratch_;
};

}  // namespace engine
