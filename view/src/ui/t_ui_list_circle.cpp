/*
 * Arranges items on an arc and turns them by dragging. The angle rad is in radians, and item n is
 * in the selected place when rad equals n times gap. A drag changes rad and rounds it to
 * currentSelected; its release starts an easing in which Update draws rad to the selected item,
 * then reports a selection not yet reported. Indexes count from 0 in the class and from 1 in
 * scripts, and the registration converts between them.
 */
#include "view/ui/t_ui_list_circle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/ui/event_data.h"
#include "script/call_reported.h"

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kDegToRad = 3.14159265f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265f;
}  // namespace

float TUIListCircle::Now() const { return static_cast<float>(GetSceneObject()->GetWorld().GetTime().Time()); }

// Keeps rad between the first and last item: five items with gap 0.5 allow 0 to 2. The count is
// cast to int before subtracting, so an empty list gives a negative top and rad 0 instead of
// wrapping round.
void TUIListCircle::ClampRad() {
  const float top = gap * static_cast<float>(static_cast<int>(items.size()) - 1);
  rad = std::max(0.0f, std::min(rad, top));
}

void TUIListCircle::Rotate() {
  const float d = clock ? 1.0f : -1.0f;
  // The field first is in degrees, while gap and rad are in radians.
  const float start = first * kDegToRad;
  for (std::size_t n = 0; n < items.size(); ++n) {
    engine::SceneObject* object = items[n].Get();
    if (!object) continue;
    const float i = static_cast<float>(n);
    // Items more than a quarter turn from the selected one are hidden. With gap 0.5, three places
    // away is 1.5 and shows, four places is 2.0 and does not.
    if (std::fabs(gap * (i - static_cast<float>(currentSelected))) > kHalfPi) {
      object->SetActive(false);
      continue;
    }
    object->SetActive(true);
    engine::Transform* t = object->GetTransform();
    if (isAutoScale) {
      // Size falls with the angle from the selected place: at gap 0.5 and scaleSubArg 0.2, a
      // neighbour of a settled item has scale 0.9.
      const float s = 1.0f - std::fabs(i * gap - rad) * scaleSubArg;
      t->SetLocalScale({s, s, 1.0f});
    }
    // The selected place is at the angle start, and d decides on which side later items follow.
    const float a = start + d * (i * gap - rad);
    if (isAutoRotate) t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, (a + start) * kRadToDeg));
    t->SetLocalPosition({center.x + length * std::cos(a), center.y + length * std::sin(a), 0.0f});
  }
}

// Appends to the items already there; Reset is what empties the list.
void TUIListCircle::Init(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
  items.insert(items.end(), objects.begin(), objects.end());
  Rotate();
}

void TUIListCircle::StartEasing() {
  isMoving = true;
  startMovingTime = Now();
  isdrag = false;
}

// For an index within the list, rad is in place at once, and the easing that follows serves to
// report the selection after returnTime.
void TUIListCircle::ScrollTo(int index) {
  currentSelected = index;
  rad = static_cast<float>(index) * gap;
  ClampRad();
  Rotate();
  StartEasing();
}

void TUIListCircle::Reset() {
  for (const auto& item : items)
    if (engine::SceneObject* object = item.Get()) object->GetWorld().Destroy(object);
  items.clear();
  prevSelected = -1;
  currentSelected = 1;
}

void TUIListCircle::RemoveAtIndex(int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) {
    // The message counts from 1, as the scripts do.
    engine::Log::Error("TUIListCircle.RemoveAtIndex: item " + std::to_string(index + 1) + " is outside the " +
                       std::to_string(items.size()) + " items");
    return;
  }
  if (engine::SceneObject* object = items[static_cast<std::size_t>(index)].Get()) object->GetWorld().Destroy(object);
  items.erase(items.begin() + index);
  Rotate();
}

void TUIListCircle::Report() {
  if (onValueChange) script::CallReported(onValueChange, currentSelected);
}

void TUIListCircle::OnBeginDrag(engine::PointerEventData&) { isdrag = true; }

void TUIListCircle::OnDrag(engine::PointerEventData& eventData) {
  rad += eventData.delta.y * dragSpeed.y;
  rad += eventData.delta.x * dragSpeed.x;
  ClampRad();
  // Rounded half to even, as the engine rounds.
  currentSelected = gap != 0.0f ? static_cast<int>(std::nearbyint(rad / gap)) : 0;
  // Reports each change once during the drag; storing prevSelected also stops Update from
  // reporting it again.
  if (currentSelected != prevSelected && onValueChange) {
    prevSelected = currentSelected;
    Report();
  }
  Rotate();
}

void TUIListCircle::OnEndDrag(engine::PointerEventData&) { StartEasing(); }

void TUIListCircle::Update() {
  // A new drag holds back an easing still under way, until its release starts a fresh one.
  if (!isMoving || isdrag) return;
  const float t = Now() - startMovingTime;
  // Also guards the division: with returnTime 0 this is false and the easing ends at once.
  if (t < returnTime) {
    // Covers a growing share of the distance still left: with 0.2 to go at half of returnTime,
    // this frame moves 0.1.
    rad += (static_cast<float>(currentSelected) * gap - rad) * t / returnTime;
    Rotate();
    return;
  }
  isMoving = false;
  if (currentSelected != prevSelected) {
    prevSelected = currentSelected;
    Report();
  }
}

namespace Vantor::View {

void RegisterTUIListCircle() {
  using T = TUIListCircle;
  using Event = engine::PointerEventData;
  engine::ClassBuilder<T>("TUIListCircle")
      .Base<engine::Component>()
      // Scripts count items from 1 (ScrollTo, RemoveAtIndex, onValueChange).
      .Method("ScrollTo", [](T& c, int item) { c.ScrollTo(item - 1); })
      .Method("Init", &T::Init)
      .Method("OnBeginDrag", [](T& c, Event& e) { c.OnBeginDrag(e); })
      .Method("OnDrag", [](T& c, Event& e) { c.OnDrag(e); })
      .Method("OnEndDrag", [](T& c, Event& e) { c.OnEndDrag(e); })
      .Method("Reset", &T::Reset)
      .Method("RemoveAtIndex", [](T& c, int item) { c.RemoveAtIndex(item - 1); })
      // Set only; reading it gives nil.
      .Property("onValueChange", [](T&) { return std::function<void(int)>(); },
                [](T& c, std::function<void(int)> fn) {
                  // Wrapping an empty function would give a callback that looks set but throws
                  // when called, so empty is stored as null. Otherwise the wrapper turns index 0
                  // into item 1.
                  if (fn)
                    c.onValueChange = [fn = std::move(fn)](int position) { fn(position + 1); };
                  else
                    c.onValueChange = nullptr;
                })
      .Field("clock", &T::clock)
      .Field("first", &T::first)
      .Field("center", &T::center)
      .Field("length", &T::length)
      .Field("dragSpeed", &T::dragSpeed)
      .Field("gap", &T::gap)
      .Field("isAutoRotate", &T::isAutoRotate)
      .Field("isAutoScale", &T::isAutoScale)
      .Field("scaleSubArg", &T::scaleSubArg)
      .Field("returnTime", &T::returnTime)
      .Field("isShowEditCircle", &T::isShowEditCircle)
      .Field("editCubeSize", &T::editCubeSize);
}

}  // namespace Vantor::View
