// engine::Slider: the clamped value, its visuals and the pointer that sets it.

#include "engine/ui/slider.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/type_builder.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

RectTransform* ParentRect(const RectTransform* rect) {
  return rect ? dynamic_cast<RectTransform*>(rect->GetParent()) : nullptr;
}

void Anchor(RectTransform* rect, int axis, float from, float to) {
  if (!rect) return;
  Vector2 min = Vector2::zero;
  Vector2 max = Vector2::one;
  min[axis] = from;
  max[axis] = to;
  rect->SetAnchorMin(min);
  rect->SetAnchorMax(max);
}

}  // namespace

void Slider::SetMinValue(float value) {
  if (!std::isfinite(value)) throw std::invalid_argument("Slider.minValue: not a finite number");
  minValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
  if (!std::isfinite(value)) throw std::invalid_argument("Slider.maxValue: not a finite number");
  maxValue_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
  wholeNumbers_ = value;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

float Slider::GetNormalizedValue() const {
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(Mathf::Lerp(minValue_, maxValue_, fraction)); }

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  handleRect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

void Slider::SetOnValueChanged(std::shared_ptr<UIEventFloat> event) {
  ReplaceEvent(onValueChanged_, std::move(event));
}

float Slider::Clamped(float value) const {
  float v = Mathf::Clamp(value, minValue_, maxValue_);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
  if (!std::isfinite(value)) throw std::invalid_argument("Slider.value: not a finite number");
  const float v = Clamped(value);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (!notify) return;
  const std::shared_ptr<UIEventFloat> event = onValueChanged_;
  event->Invoke(v);
}

int Slider::Axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
  const float n = GetNormalizedValue();
  const int axis = Axis();
  if (Reversed())
    Anchor(fillRect_.Get(), axis, 1.0f - n, 1.0f);
  else
    Anchor(fillRect_.Get(), axis, 0.0f, n);
  const float at = Reversed() ? 1.0f - n : n;
  Anchor(handleRect_.Get(), axis, at, at);
}

void Slider::SetFromPointer(const PointerEventData& eventData) {
  const RectTransform* area = handleRect_ ? ParentRect(handleRect_.Get()) : ParentRect(fillRect_.Get());
  const int axis = Axis();
  if (!area || area->GetRect().size()[axis] <= 0.0f) return;
  const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                              eventData.PressEventCamera());
  if (!local) return;
  const Rect r = area->GetRect();
  const float fraction = Mathf::Clamp01(((*local)[axis] - r.position()[axis]) / r.size()[axis]);
  SetNormalizedValue(Reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag()) return;
  Selectable::OnPointerDown(eventData);
  SetFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (MayDrag()) SetFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnEnable() {
  Selectable::OnEnable();
  value_ = Clamped(value_);
  UpdateVisuals();
}

void RegisterSlider() {
  if (ClassOfOrNull<Slider>()) return;
  using S = Slider;
  ClassBuilder<S>("Slider")
      .Base<Selectable>()
      .Property("minValue", &S::GetMinValue, &S::SetMinValue)
      .Property("maxValue", &S::GetMaxValue, &S::SetMaxValue)
      .Property("wholeNumbers", &S::GetWholeNumbers, &S::SetWholeNumbers)
      .Property("direction", &S::GetDirection, &S::SetDirection)
      .Property("value", &S::GetValue, &S::SetValue)
      .Property("normalizedValue", &S::GetNormalizedValue, &S::SetNormalizedValue)
      .Property("fillRect", &S::GetFillRect, &S::SetFillRect)
      .Property("handleRect", &S::GetHandleRect, &S::SetHandleRect)
      .Property("onValueChanged", &S::GetOnValueChanged, &S::SetOnValueChanged)
      .Method("SetValueWithoutNotify", &S::SetValueWithoutNotify)
      .Method("OnDrag", &S::OnDrag)
      .Enum<S::Direction>("Direction", {{"LeftToRight", S::Direction::LeftToRight},
                                        {"RightToLeft", S::Direction::RightToLeft},
                                        {"BottomToTop", S::Direction::BottomToTop},
                                        {"TopToBottom", S::Direction::TopToBottom}});
}

}  // namespace engine
