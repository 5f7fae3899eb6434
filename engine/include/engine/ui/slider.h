#pragma once
// engine::Slider: a value between minValue and maxValue (whole numbers when wholeNumbers), set by
// scripts, by a press on the slider and by dragging it.
//
// Value: clamped to the range (and rounded with wholeNumbers); a new value raises onValueChanged
// with it (SetValueWithoutNotify does not) and moves the visuals: the fill rectangle's anchors span
// from the start to the value along the slider's direction, the handle's anchors sit at the value.
// Pointer: a press and every drag movement put the value where the pointer meets the handle's parent
// rectangle (else the fill's parent), along the direction. The press turns the drag threshold off,
// so the value follows from the first movement.
// Thread: main thread only.

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:

  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  float GetMinValue() const { return minValue_; }
  void SetMinValue(float value);
  float GetMaxValue() const { return maxValue_; }
  void SetMaxValue(float value);
  bool GetWholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool value);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);
  float GetValue() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction of the range (0 when the range is empty).
  float GetNormalizedValue() const;
  void SetNormalizedValue(float fraction);
  RectTransform* GetFillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);
  RectTransform* GetHandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* rect);
  const std::shared_ptr<UIEventFloat>& GetOnValueChanged() const { return onValueChanged_; }
  // Null gives an empty event.
  void SetOnValueChanged(std::shared_ptr<UIEventFloat> event);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  float Clamped(float value) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& eventData);
  bool MayDrag() const { return IsActiveAndEnabled() && IsInteractable(); }
  int Axis() const;
  bool Reversed() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  std::shared_ptr<UIEventFloat> onValueChanged_ = std::make_shared<UIEventFloat>();
};

// Registers Slider (base Selectable).
void RegisterSlider();

}  // namespace engine
