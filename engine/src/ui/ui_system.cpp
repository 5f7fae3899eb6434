// UiSystem: the UI stage of the frame and the World's canvas list.

#include "ui/ui_system.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "ui/layout_rebuild_queue.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) { world_.JoinFrameStage(FrameStage::UI, 0, *this); }

UiSystem::~UiSystem() {
  // A graphic freed after the system (nothing does so today) must not look for it.
  for (const std::vector<Graphic*>* list : {&rebuildQueue_, &rebuilding_})
    for (Graphic* graphic : *list)
      if (graphic) graphic->queued_ = false;
}

UiSystem& UiSystem::Of(const Component& component) {
  return component.GetSceneObject()->GetWorld().System<UiSystem>();
}

void UiSystem::RunFrameStage(FrameStage stage) {
  if (stage != FrameStage::UI) return;
  // Canvases first: their scale and size decide the rectangles and pixel grids the rebuilds use. Then
  // the layout, so that rectangles settle before meshes are made from them.
  PlaceCanvases();
  world_.System<LayoutRebuildQueue>().RebuildMarked();
  RebuildGraphics();
  recorder_.Update(world_, *this);
}

void UiSystem::AddCanvas(Canvas& canvas) {
  canvases_.emplace_back(&canvas);
  ++canvasVersion_;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase(canvases_, Ref<Canvas>(&canvas));
  ++canvasVersion_;
}

void UiSystem::PlaceCanvas(Canvas& canvas) {
  if (!canvas.IsRootCanvas()) return;
  // The object's first scaler counts, and only while it is enabled: looked up only when the object has
  // an enabled one (a component lookup every frame for every root canvas adds up).
  const SceneObject* object = canvas.GetSceneObject();
  const bool anyEnabled = std::any_of(enabledScalers_.begin(), enabledScalers_.end(), [object](const Ref<CanvasScaler>& s) {
    return s && s->GetSceneObject() == object;
  });
  if (anyEnabled) {
    if (auto* scaler = object->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) scaler->Handle();
  }
  canvas.UpdatePlacement();
}

void UiSystem::ScalerEnabled(CanvasScaler& scaler) { enabledScalers_.emplace_back(&scaler); }

void UiSystem::ScalerDisabled(CanvasScaler& scaler) {
  std::erase_if(enabledScalers_, [&scaler](const Ref<CanvasScaler>& s) { return !s || s.Get() == &scaler; });
}

void UiSystem::PlaceCanvases() {
  // By index: placing raises resize hooks, which may enable or disable canvases.
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    Ref<Canvas> canvas = canvases_[i];
    if (canvas) PlaceCanvas(*canvas);
  }
}

void UiSystem::EnqueueRebuild(Graphic& graphic) {
  graphic.queueSlot_ = rebuildQueue_.size();
  rebuildQueue_.push_back(&graphic);
}

void UiSystem::DropFromRebuilds(const Graphic& graphic) {
  // The slot is in the queue, or in the pass under way (the queue it was swapped out of); a stale
  // match in the pass is an entry already worked through.
  for (std::vector<Graphic*>* list : {&rebuildQueue_, &rebuilding_})
    if (graphic.queueSlot_ < list->size() && (*list)[graphic.queueSlot_] == &graphic) (*list)[graphic.queueSlot_] = nullptr;
}

void UiSystem::RebuildGraphics() {
  // The queue is swapped out first, so marks made by the rebuilds themselves wait for the next pass.
  std::swap(rebuilding_, rebuildQueue_);
  rebuildQueue_.clear();
  inRebuildPass_ = true;
  // A rebuild may destroy a graphic further on, which empties its slot (new marks go to the other list).
  for (Graphic* graphic : rebuilding_) {
    if (!graphic) continue;
    graphic->queued_ = false;
    if (!graphic->IsActiveAndEnabled()) continue;  // its marks wait for its next enable
    try {
      graphic->Rebuild();
    } catch (const std::exception& e) {
      Log::Error("Exception in the rebuild of '" + graphic->GetName() + "' (" + graphic->TypeName() + "): " + e.what());
    } catch (...) {
      Log::Error("Exception in the rebuild of '" + graphic->GetName() + "' (" + graphic->TypeName() + ")");
    }
  }
  inRebuildPass_ = false;
  rebuilding_.clear();
}

}  // namespace engine
