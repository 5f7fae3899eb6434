#pragma once
// engine::ScrollView: moves a content rectangle inside a viewport by dragging, with elastic or clamped
// edges and inertia.
//
// Bounds: the viewport's rectangle (the scroll view's own when no viewport is set) and the content's
// corners in the viewport's space; content smaller than the view counts as the view's size, placed by
// the content's pivot. Only the enabled axes (horizontal, vertical) move.
//
// Drag: the content follows the pointer from where the drag began (in the viewport's space, through
// the press's camera). Past an edge: Unrestricted (free) lets it go, Clamped stops it at the edge,
// Elastic lets it go against a growing resistance: an overshoot o shows as
// (1 - 1 / (|o| * 0.55 / view size + 1)) * view size.
// After the drag (every LateUpdate, on unscaled frame time dt):
// - Elastic, past an edge: the content springs back (a critically damped spring reaching the edge in
//   about `elasticity` seconds); a spring speed below 1 unit/s stops.
// - else, with inertia: it moves on at `velocity`, which decays by decelerationRate per second
//   (v * rate^dt) and stops below 1 unit/s. Without inertia the velocity is 0.
// - Clamped: the result is clamped to the edges.
// While dragging with inertia, velocity follows the content's movement (blended by dt * 10).
// A press on the view (OnInitializePotentialDrag) and StopMovement() set the velocity to 0.
// onValueChanged gets normalizedPosition whenever the content moved or either bounds changed.
//
// normalizedPosition: (0, 0) with the content's bottom left at the view's, (1, 1) with its top right
// at the view's, per axis; content no larger than the view reads 0 or 1 by which side sticks out.
//
// Thread: main thread only.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

class ScrollView : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:

  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  RectTransform* GetContent() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
  RectTransform* GetViewport() const { return viewport_.Get(); }
  void SetViewport(RectTransform* viewport) { viewport_ = Ref<RectTransform>(viewport); }

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;

  Vector2 GetVelocity() const { return velocity_; }
  void SetVelocity(const Vector2& velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = Vector2::zero; }
  bool IsDragging() const { return dragging_; }

  Vector2 GetNormalizedPosition() const;
  void SetNormalizedPosition(const Vector2& value);
  float GetHorizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float GetVerticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  const std::shared_ptr<UIEventVector2>& GetOnValueChanged() const { return onValueChanged_; }
  void SetOnValueChanged(std::shared_ptr<UIEventVector2> event) { ReplaceEvent(onValueChanged_, std::move(event)); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Box {
    Vector2 min;
    Vector2 max;
    Vector2 Size() const { return max - min; }
    bool operator==(const Box& other) const { return min == other.min && max == other.max; }
  };

  RectTransform* ViewRect() const;
  void UpdateBounds();
  Box ViewBounds() const;
  // The content's bounds in the view's space, padded to the view's size.
  Box ContentBounds(const Box& view) const;
  // How far the content (moved by delta) must go back to meet the edges; zero when free.
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  void UpdatePrevData();
  void Move(float dt);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocalCursor_;
  Vector2 contentStartPosition_;
  Box viewBounds_;
  Box contentBounds_;
  Box prevViewBounds_;
  Box prevContentBounds_;
  Vector2 prevPosition_;
  std::shared_ptr<UIEventVector2> onValueChanged_ = std::make_shared<UIEventVector2>();
};

// Registers ScrollView (base Component).
void RegisterScrollView();

}  // namespace engine
