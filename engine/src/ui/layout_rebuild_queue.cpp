// LayoutRebuildQueue: marks in, one rebuild per root per frame out. The lists keep their capacity, so
// a frame's marks and rebuild allocate nothing once they have grown.

#include "ui/layout_rebuild_queue.h"

#include <algorithm>
#include <tuple>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_system.h"

namespace engine {

namespace {

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.GetParent(); p; p = p->GetParent()) ++depth;
  return depth;
}

}  // namespace

LayoutRebuildQueue::LayoutRebuildQueue(World& world) { world.System<UiSystem>(); }

void LayoutRebuildQueue::Mark(RectTransform& root) {
  if (rebuilding_ && StillDue(root.GetInstanceID())) return;
  // Repeated marks of one root usually come in a row; the rest are merged when the step takes them.
  if (!marked_.empty() && marked_.back().Get() == &root) return;
  marked_.emplace_back(&root);
}

bool LayoutRebuildQueue::StillDue(InstanceId id) const {
  return std::any_of(due_.begin() + static_cast<std::ptrdiff_t>(current_), due_.end(),
                     [id](const Due& due) { return due.id == id; });
}

void LayoutRebuildQueue::TakeMarked() {
  due_.clear();
  for (std::size_t i = 0; i < marked_.size(); ++i)
    if (RectTransform* root = marked_[i].Get()) due_.push_back({Depth(*root), i, root->GetInstanceID(), marked_[i]});
  marked_.clear();
  // Once each, first marks kept; then outer roots first (their rebuild may resize the inner ones),
  // in the order they were marked.
  std::sort(due_.begin(), due_.end(),
            [](const Due& a, const Due& b) { return std::tie(a.id, a.markOrder) < std::tie(b.id, b.markOrder); });
  due_.erase(std::unique(due_.begin(), due_.end(), [](const Due& a, const Due& b) { return a.id == b.id; }), due_.end());
  std::sort(due_.begin(), due_.end(),
            [](const Due& a, const Due& b) { return std::tie(a.depth, a.markOrder) < std::tie(b.depth, b.markOrder); });
}

void LayoutRebuildQueue::RebuildMarked() {
  TakeMarked();
  struct Rebuilding {
    LayoutRebuildQueue& queue;
    explicit Rebuilding(LayoutRebuildQueue& q) : queue(q) { queue.rebuilding_ = true; }
    ~Rebuilding() {
      queue.rebuilding_ = false;
      queue.due_.clear();
    }
  } rebuilding(*this);
  for (current_ = 0; current_ < due_.size(); ++current_)
    if (RectTransform* root = due_[current_].root.Get()) detail::RunLayoutPasses(*root, scratch_);
}

}  // namespace engine
