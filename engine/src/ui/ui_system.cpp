// UiSystem: the UI stage of the frame and the World's canvas list.

#include "ui/ui_system.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "ui/layout_rebuild_queue.h"

namespace engine {

UiSystem::UiSystem(World& world) : world_(world) { world_.JoinFrameStage(FrameStage::UI, 0, *this); }

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Of(const Component& component) {
  return component.GetSceneObject()->GetWorld().System<UiSystem>();
}

void UiSystem::RunFrameStage(FrameStage stage) {
  if (stage != FrameStage::UI) return;
  PlaceCanvases();
  // After the placement: a canvas that changed size has marked the layouts that follow it.
  world_.System<LayoutRebuildQueue>().RebuildMarked();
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
  if (auto* scaler = canvas.GetSceneObject()->GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
    scaler->Handle();
  canvas.UpdatePlacement();
}

void UiSystem::PlaceCanvases() {
  // By index: placing raises resize hooks, which may enable or disable canvases.
  for (std::size_t i = 0; i < canvases_.size(); ++i) {
    Ref<Canvas> canvas = canvases_[i];
    if (canvas) PlaceCanvas(*canvas);
  }
}

}  // namespace engine
