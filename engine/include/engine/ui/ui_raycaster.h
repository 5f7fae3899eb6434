#pragma once
// engine::UIRaycaster: finds the graphics of its canvas under a screen point, for the event system.
//
// It sits on an object with a Canvas and reports the graphics whose canvas (Graphic::GetCanvas) is
// that one; a nested canvas needs a raycaster of its own. A graphic is hit when it is active and
// enabled, a raycast target, the screen point lies in its rectangle (through the canvas's event
// camera: none for an overlay canvas; through a camera, only inside that camera's viewport) and every
// active and enabled RaycastFilter on its object and on all its ancestors accepts the point.
//
// Order (EventSystem::RaycastAll): topmost first, the reverse of drawing: canvases by descending
// sorting order, then overlay canvases before the others, then by descending camera depth, then the
// canvas enabled last first; within one draw list by descending depth (later drawn first); then by
// ascending distance. Depth is the graphic's place among the graphics of its draw list in hierarchy
// order, so graphics of a nested canvas that draws in its parent's list take their place there.
//
// Thread: main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector2.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_data.h"

namespace engine {

class Camera;
class Graphic;

// A component that may refuse hits at some points of the graphics at or below its object.
class RaycastFilter {
 public:
  virtual bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) const = 0;

 protected:
  ~RaycastFilter() = default;
};

class UIRaycaster final : public Component {
 public:

  // Where the hits of this raycaster rank among those of other raycasters (see the order above);
  // greater ranks are on top.
  struct Rank {
    int sortingOrder = 0;
    bool overlay = false;
    float cameraDepth = 0.0f;
    int canvasIndex = 0;
    auto operator<=>(const Rank&) const = default;
  };

  Canvas* GetCanvas() const;
  // The camera through which screen points reach the canvas; null for the screen itself.
  Camera* GetEventCamera() const;
  // Appends the hits at the event's position (unordered; RaycastAll orders them).
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  Rank GetRank() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The graphics of this canvas's draw list in hierarchy order, remade when the hierarchy, the
  // graphics or the canvases changed.
  const std::vector<Ref<Graphic>>& DrawOrder();

  std::vector<Ref<Graphic>> drawOrder_;
  std::uint64_t orderHierarchyVersion_ = 0;
  std::uint64_t orderGraphicsVersion_ = 0;
  std::uint64_t orderCanvasVersion_ = 0;
  Ref<Canvas> orderCanvas_;
};

// Registers UIRaycaster (base Component). Needs Canvas, Camera and the event data registered first.
void RegisterUIRaycaster();

}  // namespace engine
