// PointerInput: touches into pointer events, one record per finger.

#include "ui/pointer_input.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

// Each listed touch is raycast and then run through press, hover and drag steps, or through
// release when it ends, and these steps call handlers on the objects involved. A finger's state
// lives in a shared record that carries the press target, drag target and hovered objects from one
// frame to the next. Press fills in the targets that Drag and Release later act on, and hover
// changes go through HoverTo. Handlers may change the scene or disable the event system in the
// middle of a step, so object lists and records are held while they run.
constexpr double kDoubleClickSeconds = 0.3;

using namespace ExecuteEvents;

bool Ends(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// The objects from `object` up to the root, held so a handler that destroys one leaves the rest.
std::vector<Ref<SceneObject>> ChainUp(SceneObject* object) {
  std::vector<Ref<SceneObject>> chain;
  for (const Transform* t = object ? object->GetTransform() : nullptr; t; t = t->GetParent())
    chain.emplace_back(t->GetSceneObject());
  return chain;
}

// The nearest object of `from`'s chain that is also in `other`'s.
SceneObject* CommonRoot(SceneObject* from, SceneObject* other) {
  if (!from || !other) return nullptr;
  for (const Transform* t = from->GetTransform(); t; t = t->GetParent())
    if (other->GetTransform()->IsChildOf(t)) return t->GetSceneObject();
  return nullptr;
}

// Whether a press on this object selects it: an event trigger, or a selectable that can be used.
enum class Selects { No, Blocked, Yes };
Selects SelectsOnPress(const SceneObject& object) {
  bool selectable = false;
  for (Component* c : object.GetComponents()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (dynamic_cast<EventTrigger*>(c)) return Selects::Yes;
    if (auto* s = dynamic_cast<Selectable*>(c)) {
      if (s->IsInteractable()) return Selects::Yes;
      // Remembered rather than returned, because a later component on the same object may still be
      // an event trigger or a usable selectable, which wins.
      selectable = true;
    }
  }
  return selectable ? Selects::Blocked : Selects::No;
}

}  // namespace

PointerInput::Data& PointerInput::DataFor(int finger) {
  for (auto& [id, data] : pointers_)
    if (id == finger) return data;
  auto& made = pointers_.emplace_back(finger, std::make_shared<PointerEventData>(&system_)).second;
  made->pointerId = finger;
  return made;
}

void PointerInput::Process(const std::vector<Touch>& touches) {
  std::erase_if(pointers_, [&](const auto& entry) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == entry.first; });
  });
  for (const Touch& touch : touches) {
    if (!system_.IsActiveAndEnabled()) return;  // a handler disabled it: its fingers were let go
    // A shared hold: a handler may drop this finger's record (by disabling the event system).
    Data data = DataFor(touch.fingerId);
    data->Reset();
    data->position = touch.position;
    // A touch that has just begun has no earlier position to have moved from.
    data->delta = touch.phase == TouchPhase::Began ? Vector2::zero : touch.deltaPosition;
    system_.RaycastAll(*data, hits_);
    // The first hit is taken as the object under the finger, so the order RaycastAll leaves in the
    // list matters. With no hits, last frame's result is overwritten.
    data->pointerCurrentRaycast = hits_.empty() ? RaycastResult() : hits_.front();
    if (touch.phase == TouchPhase::Began) Press(*data);
    if (Ends(touch.phase)) {
      Release(*data, touch.phase == TouchPhase::Canceled);
      // Matched by record, not by finger id: if a handler already dropped this record, nothing
      // else is removed by mistake.
      std::erase_if(pointers_, [&](const auto& entry) { return entry.second == data; });
      continue;
    }
    Move(*data);
    Drag(*data);
  }
}

void PointerInput::ReleaseAll() {
  // The list is emptied before any handler runs, so a handler that comes back into this class
  // finds no fingers down and cannot disturb the loop.
  std::vector<std::pair<int, Data>> released;
  released.swap(pointers_);
  for (auto& entry : released) Release(*entry.second, true);
}

bool PointerInput::IsOverObject(int pointerId) const {
  for (const auto& [id, data] : pointers_)
    if ((pointerId < 0 || id == pointerId) && data->GetPointerEnter()) return true;
  return false;
}

void PointerInput::Press(PointerEventData& data) {
  SceneObject* hit = data.pointerCurrentRaycast.gameObject.Get();
  data.eligibleForClick = true;
  data.delta = Vector2::zero;
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  SelectFor(hit, data);
  // Enter and exit handlers run before the down handler, so the pressed object already counts as
  // hovered when it gets the press.
  if (data.GetPointerEnter() != hit) HoverTo(data, hit);

  SceneObject* pressed = ExecuteHierarchy<PointerDownHandler>(hit, data);
  // An object that handles clicks but not presses still becomes the press target; otherwise
  // Release would have nothing to click.
  if (!pressed) pressed = GetEventHandler<PointerClickHandler>(hit);
  const double now = system_.GetSceneObject()->GetWorld().GetTime().UnscaledTime();
  if (pressed && pressed == data.GetLastPress() && now - data.clickTime < kDoubleClickSeconds)
    ++data.clickCount;
  else
    data.clickCount = 1;
  data.clickTime = now;
  data.SetPointerPress(pressed);
  data.SetRawPointerPress(hit);
  data.SetPointerDrag(GetEventHandler<DragHandler>(hit));
  Execute<InitializePotentialDragHandler>(data.GetPointerDrag(), data);
}

void PointerInput::Release(PointerEventData& data, bool cancelled) {
  Execute<PointerUpHandler>(data.GetPointerPress(), data);
  SceneObject* hit = data.pointerCurrentRaycast.gameObject.Get();
  SceneObject* pressed = data.GetPointerPress();
  // A click needs the finger to lift over the same click handler that was pressed. Click and drop
  // exclude each other, and a cancelled touch gets neither.
  if (!cancelled && pressed && pressed == GetEventHandler<PointerClickHandler>(hit) && data.eligibleForClick)
    Execute<PointerClickHandler>(pressed, data);
  else if (!cancelled && data.GetPointerDrag() && data.dragging)
    ExecuteHierarchy<DropHandler>(hit, data);
  data.eligibleForClick = false;
  data.SetPointerPress(nullptr);
  data.SetRawPointerPress(nullptr);
  // Sent after any drop and before the drag target is cleared, since the target is read from the
  // record.
  if (data.dragging) Execute<EndDragHandler>(data.GetPointerDrag(), data);
  data.dragging = false;
  data.SetPointerDrag(nullptr);
  HoverTo(data, nullptr);  // a lifted finger is over nothing
}

void PointerInput::Move(PointerEventData& data) { HoverTo(data, data.pointerCurrentRaycast.gameObject.Get()); }

bool PointerInput::ShouldStartDrag(const PointerEventData& data) const {
  if (!data.useDragThreshold) return true;
  const float threshold = static_cast<float>(std::max(system_.pixelDragThreshold, 0));
  // Squared lengths avoid a square root, and the comparison is strict. With a threshold of 10, a
  // move of (6, 8) gives 100 and does not start a drag, while (6, 9) gives 117 and does.
  return (data.position - data.pressPosition).sqrMagnitude() > threshold * threshold;
}

void PointerInput::Drag(PointerEventData& data) {
  if (!data.GetPointerDrag() || !data.IsPointerMoving()) return;
  if (!data.dragging && ShouldStartDrag(data)) {
    // The begin handler runs while the dragging flag is still false.
    Execute<BeginDragHandler>(data.GetPointerDrag(), data);
    data.dragging = true;
  }
  if (!data.dragging) return;
  // Dragging an object other than the pressed one takes the press back: it gets its up call now,
  // and Release can no longer click it. When both are the same object the press stays.
  if (data.GetPointerPress() != data.GetPointerDrag()) {
    Execute<PointerUpHandler>(data.GetPointerPress(), data);
    data.eligibleForClick = false;
    data.SetPointerPress(nullptr);
    data.SetRawPointerPress(nullptr);
  }
  Execute<DragHandler>(data.GetPointerDrag(), data);
}

void PointerInput::SelectFor(SceneObject* hit, PointerEventData& data) {
  SceneObject* selected = nullptr;
  for (const Transform* t = hit ? hit->GetTransform() : nullptr; t; t = t->GetParent()) {
    const Selects selects = SelectsOnPress(*t->GetSceneObject());
    if (selects == Selects::No) continue;
    if (selects == Selects::Yes) selected = t->GetSceneObject();
    // The nearest object with a say ends the climb. A blocked selectable therefore leaves the
    // selection empty instead of passing it to a parent.
    break;
  }
  system_.SetSelectedGameObject(selected, data);
}

void PointerInput::HoverTo(PointerEventData& data, SceneObject* target) {
  if (!target || !data.GetPointerEnter()) {
    std::vector<Ref<SceneObject>> left;
    // Swapped out first, so the list is already empty while the exit handlers run.
    left.swap(data.hovered);
    for (const Ref<SceneObject>& object : left) Execute<PointerExitHandler>(object.Get(), data);
    if (!target) {
      data.SetPointerEnter(nullptr);
      return;
    }
  }
  if (data.GetPointerEnter() == target) return;
  // Objects above both the old and new target see no change. Moving from Panel/A/Icon to Panel/B
  // exits Icon, then A, and enters B; Panel gets no call.
  SceneObject* common = CommonRoot(data.GetPointerEnter(), target);
  for (const Ref<SceneObject>& object : ChainUp(data.GetPointerEnter())) {
    if (object.Get() == common) break;
    Execute<PointerExitHandler>(object.Get(), data);
    std::erase(data.hovered, object);
  }
  data.SetPointerEnter(target);
  for (const Ref<SceneObject>& object : ChainUp(target)) {
    if (object.Get() == common) break;
    Execute<PointerEnterHandler>(object.Get(), data);
    data.hovered.push_back(object);
  }
}

}  // namespace engine
