#pragma once
// engine::Canvas: the root of a piece of UI. The graphics below a canvas are recorded into its draw
// list (ui_draw_record.h) and converted to and from the screen through it.
//
// Render modes
// - ScreenSpaceOverlay: the canvas covers the screen. Its rectangle is driven: size = screen size /
//   scale factor, world position = the screen's centre in pixels (z 0), no rotation, local scale =
//   scale factor; so a world point of the canvas is a screen pixel.
// - ScreenSpaceCamera: the canvas fills the view of `worldCamera` at `planeDistance` in front of it,
//   facing it: the same size, rotated with the camera and scaled so that one canvas unit covers
//   scale factor pixels. Without a camera it behaves as an overlay.
// - WorldSpace: the canvas's rectangle is left as it is; `worldCamera` is the camera through which
//   screen points reach it (the event camera).
// A root canvas (none of its ancestors holds an active and enabled canvas) is placed when it is
// enabled, when one of its settings changes, and at the start of every frame's UI stage (the screen
// or the camera may have moved). A nested canvas is not placed: it takes its scale factor from its
// root, and draws inside its parent's draw list unless `overrideSorting` gives it a list of its own
// with its own sorting order. A change of the scale factor, the render mode or the camera moves the
// pixel grid: every graphic below is marked for a rebuild.
//
// The object needs a RectTransform (RectTransform::CreateObject); on a plain Transform only the
// position, rotation and scale are driven (logged once at Awake). One canvas per object: lookups up the
// hierarchy take an object's first.
//
// Draw order of the canvases' lists: ascending sorting order; at equal order, overlay canvases after
// the others and camera canvases by their camera's depth; then the order the canvases were enabled.
//
// Thread: main thread only.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/kept_canvas.h"

namespace engine {

class UiSystem;

class Canvas final : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  Camera* GetWorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera);
  float GetPlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float distance);
  // A nested canvas without overrideSorting answers its root's order.
  int GetSortingOrder() const;
  void SetSortingOrder(int order);
  bool GetOverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value);
  // A nested canvas answers its root's; setting it on a nested canvas does nothing.
  float GetScaleFactor() const;
  void SetScaleFactor(float factor);
  float GetReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

  bool IsRootCanvas() const { return RootCanvas() == this; }
  // The outermost active and enabled canvas at or above this one (this one when it is the root).
  Canvas* RootCanvas() const;
  // The canvas whose draw list this canvas's graphics join: itself when it is a root or overrides
  // sorting, else its parent's.
  Canvas* SortingCanvas() const;
  // The camera that converts between screen points and this canvas (null: the screen itself, for an
  // overlay or a camera canvas without its camera). Taken from the root.
  Camera* ScreenCamera() const;
  // What the root decides for the pixel grid, from one lookup of the root: its scale and mode, and
  // (when it is not a world-space canvas) its screen camera.
  struct PixelGridFacts {
    float scaleFactor = 1.0f;
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Camera* screenCamera = nullptr;
  };
  PixelGridFacts GetPixelGridFacts() const;

  // Places a root canvas now (see above); nothing for a nested or world-space one.
  void UpdatePlacement();
  // Applies the canvas scalers and places every root canvas of the current World now.
  static void ForceUpdateCanvases();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  // A setting changed: a root canvas is placed again, and the graphics below know their canvas may
  // have changed.
  void SettingsChanged();
  // The pixel grid (scale, mode or camera) changed: every graphic below is rebuilt at the next UI stage.
  void MarkGraphicsDirty();
  Canvas* FindRootCanvas() const;
  // This canvas's own camera for screen conversions, as a root.
  Camera* OwnScreenCamera() const;

  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  // The root found last: every pixel grid asks for it.
  mutable KeptCanvas root_;
  mutable UiSystem* system_ = nullptr;
};

}  // namespace engine
