// engine::ScrollView: bounds, dragging with elastic or clamped edges, the spring back and inertia.

#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

// A critically damped spring from current towards target (the usual closed form), carrying the
// speed across calls.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (output > target)) {  // overshot: stop at the target
    output = target;
    speed = (output - target) / dt;
  }
  return output;
}

// The part of an overshoot that shows while dragging elastic content past an edge.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  const float shown = (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize;
  return overStretching < 0.0f ? -shown : shown;
}

}  // namespace

RectTransform* ScrollView::ViewRect() const {
  if (viewport_) return viewport_.Get();
  return RectTransform::Of(this);
}

ScrollView::Box ScrollView::ViewBounds() const {
  const RectTransform* view = ViewRect();
  if (!view) return {};
  const Rect r = view->GetRect();
  return {r.min(), r.max()};
}

ScrollView::Box ScrollView::ContentBounds(const Box& view) const {
  const RectTransform* viewRect = ViewRect();
  if (!content_ || !viewRect) return {};
  Vector2 min{Mathf::Infinity, Mathf::Infinity};
  Vector2 max{-Mathf::Infinity, -Mathf::Infinity};
  for (const Vector3& corner : content_->GetWorldCorners()) {
    const Vector2 p(viewRect->InverseTransformPoint(corner));
    min = Vector2::Min(min, p);
    max = Vector2::Max(max, p);
  }
  Vector2 size = max - min;
  Vector2 centre = (min + max) * 0.5f;
  const Vector2 pivot = content_->GetPivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = view.Size()[axis] - size[axis];
    if (excess <= 0.0f) continue;
    centre[axis] -= excess * (pivot[axis] - 0.5f);
    size[axis] = view.Size()[axis];
  }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

void ScrollView::UpdateBounds() {
  viewBounds_ = ViewBounds();
  contentBounds_ = ContentBounds(viewBounds_);
}

Vector2 ScrollView::CalculateOffset(const Vector2& delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 min = contentBounds_.min + delta;
  Vector2 max = contentBounds_.max + delta;
  if (horizontal) {
    if (min.x > viewBounds_.min.x)
      offset.x = viewBounds_.min.x - min.x;
    else if (max.x < viewBounds_.max.x)
      offset.x = viewBounds_.max.x - max.x;
  }
  if (vertical) {
    if (max.y < viewBounds_.max.y)
      offset.y = viewBounds_.max.y - max.y;
    else if (min.y > viewBounds_.min.y)
      offset.y = viewBounds_.min.y - min.y;
  }
  return offset;
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
  const Vector2 current = content_->GetAnchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position == current) return;
  content_->SetAnchoredPosition(position);
  UpdateBounds();
}

float ScrollView::NormalizedPosition(int axis) const {
  const Box view = ViewBounds();
  const Box content = ContentBounds(view);
  const float contentSize = content.Size()[axis];
  const float viewSize = view.Size()[axis];
  if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
    return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
  return (view.min[axis] - content.min[axis]) / (contentSize - viewSize);
}

Vector2 ScrollView::GetNormalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }

void ScrollView::SetNormalizedPosition(const Vector2& value) {
  SetNormalizedPosition(value.x, 0);
  SetNormalizedPosition(value.y, 1);
}

void ScrollView::SetNormalizedPosition(float value, int axis) {
  if (!content_ || !ViewRect() || !std::isfinite(value)) return;
  UpdateBounds();
  const float hidden = contentBounds_.Size()[axis] - viewBounds_.Size()[axis];
  const float contentMin = viewBounds_.min[axis] - value * hidden;
  Vector3 local = content_->GetLocalPosition();
  const float wanted = local[axis] + contentMin - contentBounds_.min[axis];
  if (std::fabs(local[axis] - wanted) <= 0.01f) return;
  local[axis] = wanted;
  content_->SetLocalPosition(local);
  velocity_[axis] = 0.0f;
  UpdateBounds();
}

void ScrollView::UpdatePrevData() {
  prevPosition_ = content_ ? content_->GetAnchoredPosition() : Vector2::zero;
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
}

void ScrollView::Move(float dt) {
  const Vector2 start = content_->GetAnchoredPosition();
  Vector2 offset = CalculateOffset(Vector2::zero);
  Vector2 position = start;
  for (int axis = 0; axis < 2; ++axis) {
    if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
      float speed = velocity_[axis];
      position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
      velocity_[axis] = std::fabs(speed) < 1.0f ? 0.0f : speed;
    } else if (inertia) {
      velocity_[axis] *= std::pow(decelerationRate, dt);
      if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
      position[axis] += velocity_[axis] * dt;
    } else {
      velocity_[axis] = 0.0f;
    }
  }
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - start);
  SetContentAnchoredPosition(position);
}

void ScrollView::LateUpdate() {
  if (!content_ || !ViewRect()) return;
  UpdateBounds();
  const float dt = static_cast<float>(GetSceneObject()->GetWorld().GetTime().UnscaledDeltaTime());
  if (dt > 0.0f && !dragging_ && (CalculateOffset(Vector2::zero) != Vector2::zero || velocity_ != Vector2::zero))
    Move(dt);
  if (dragging_ && inertia && dt > 0.0f) {
    const Vector2 moved = (content_->GetAnchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, moved, dt * 10.0f);
  }
  if (viewBounds_ == prevViewBounds_ && contentBounds_ == prevContentBounds_ &&
      content_->GetAnchoredPosition() == prevPosition_)
    return;
  UpdatePrevData();
  const std::shared_ptr<UIEventVector2> event = onValueChanged_;
  event->Invoke(GetNormalizedPosition());
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2::zero; }

void ScrollView::OnBeginDrag(PointerEventData& eventData) {
  const RectTransform* view = ViewRect();
  if (!IsActiveAndEnabled() || !content_ || !view) return;
  UpdateBounds();
  pointerStartLocalCursor_ =
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, eventData.PressEventCamera())
          .value_or(Vector2::zero);
  contentStartPosition_ = content_->GetAnchoredPosition();
  dragging_ = true;
}

void ScrollView::OnDrag(PointerEventData& eventData) {
  const RectTransform* view = ViewRect();
  if (!dragging_ || !IsActiveAndEnabled() || !content_ || !view) return;
  const auto local =
      RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, eventData.PressEventCamera());
  if (!local) return;
  UpdateBounds();
  Vector2 position = contentStartPosition_ + (*local - pointerStartLocalCursor_);
  const Vector2 offset = CalculateOffset(position - content_->GetAnchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewBounds_.Size()[axis]);
  SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollView::OnEnable() {
  UpdateBounds();
  UpdatePrevData();
}

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = Vector2::zero;
}

void RegisterScrollView() {
  if (ClassOfOrNull<ScrollView>()) return;
  using S = ScrollView;
  ClassBuilder<S>("ScrollView")
      .Base<Component>()
      .Property("content", &S::GetContent, &S::SetContent)
      .Property("viewport", &S::GetViewport, &S::SetViewport)
      .Field("horizontal", &S::horizontal)
      .Field("vertical", &S::vertical)
      .Field("movementType", &S::movementType)
      .Field("elasticity", &S::elasticity)
      .Field("inertia", &S::inertia)
      .Field("decelerationRate", &S::decelerationRate)
      .Property("velocity", &S::GetVelocity, &S::SetVelocity)
      .Property("normalizedPosition", &S::GetNormalizedPosition,
                [](S& s, const Vector2& value) { s.SetNormalizedPosition(value); })
      .Property("horizontalNormalizedPosition", &S::GetHorizontalNormalizedPosition,
                &S::SetHorizontalNormalizedPosition)
      .Property("verticalNormalizedPosition", &S::GetVerticalNormalizedPosition, &S::SetVerticalNormalizedPosition)
      .Property("onValueChanged", &S::GetOnValueChanged, &S::SetOnValueChanged)
      .Method("StopMovement", &S::StopMovement)
      .Method("OnBeginDrag", &S::OnBeginDrag)
      .Method("OnDrag", &S::OnDrag)
      .Method("OnEndDrag", &S::OnEndDrag)
      .Enum<S::MovementType>("MovementType", {{"Unrestricted", S::MovementType::Unrestricted},
                                              {"Elastic", S::MovementType::Elastic},
                                              {"Clamped", S::MovementType::Clamped}});
}

}  // namespace engine
