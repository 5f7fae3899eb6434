// The event records: the selected object through the event system, the press bookkeeping of pointer
// events, and their registration.

#include "engine/ui/event_data.h"

#include "engine/core/type_builder.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {

namespace {

// Implements the records handed to UI event handlers. The base record holds a reference to its
// event system and a used flag; the selection itself lives in the event system, and the record
// only forwards to it. The pointer record adds press history and finds its cameras through the
// raycasters of its stored hits. SharedEventData and the Clone overrides turn a plain reference
// into an owned pointer without losing the record's real type.
Camera* CameraOf(const RaycastResult& hit) {
  const UIRaycaster* raycaster = hit.Module();
  return raycaster ? raycaster->GetEventCamera() : nullptr;
}

}  // namespace

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}
// The shared_from_this base is started fresh, so a copy is not tied to the owner of its source;
// whoever creates the copy through make_shared becomes its owner.
BaseEventData::BaseEventData(const BaseEventData& other)
    : std::enable_shared_from_this<BaseEventData>(), eventSystem_(other.eventSystem_), used_(other.used_) {}
// The ownership link is left out on purpose: assigning contents does not change who owns the
// target.
BaseEventData& BaseEventData::operator=(const BaseEventData& other) {
  eventSystem_ = other.eventSystem_;
  used_ = other.used_;
  return *this;
}
BaseEventData::~BaseEventData() = default;

// The constructor fills the reference from an EventSystem pointer, which is what makes this
// static_cast valid.
EventSystem* BaseEventData::GetEventSystem() const { return static_cast<EventSystem*>(eventSystem_.Get()); }

SceneObject* BaseEventData::GetSelectedObject() const {
  const EventSystem* system = GetEventSystem();
  return system ? system->GetCurrentSelectedGameObject() : nullptr;
}

void BaseEventData::SetSelectedObject(SceneObject* object) {
  // Passes this record along with the selection change. Without an event system the call does
  // nothing.
  if (EventSystem* system = GetEventSystem()) system->SetSelectedGameObject(object, *this);
}

std::shared_ptr<BaseEventData> BaseEventData::Clone() const { return std::make_shared<BaseEventData>(*this); }

void PointerEventData::SetPointerPress(SceneObject* object) {
  // Setting the same object again must not overwrite the history. After A then B the last press is
  // A, and a repeated B keeps it; clearing to null makes it B.
  if (pointerPress_.Get() == object) return;
  lastPress_ = pointerPress_;
  pointerPress_ = Ref<SceneObject>(object);
}

// Uses the hit stored for the press, while the enter camera below uses the current hit, so the two
// can differ during a drag. Either is null when its hit has no raycaster.
Camera* PointerEventData::PressEventCamera() const { return CameraOf(pointerPressRaycast); }
Camera* PointerEventData::EnterEventCamera() const { return CameraOf(pointerCurrentRaycast); }

// Without this override, cloning through the base would cut the record down to its base part.
std::shared_ptr<BaseEventData> PointerEventData::Clone() const { return std::make_shared<PointerEventData>(*this); }

// A record already owned by a shared_ptr is returned itself. One that is not, such as a local
// variable, is cloned, and later changes to the clone, its used flag included, do not reach the
// original.
std::shared_ptr<BaseEventData> SharedEventData(BaseEventData& data) {
  if (std::shared_ptr<BaseEventData> shared = data.weak_from_this().lock()) return shared;
  return data.Clone();
}

void RegisterEventData() {
  // One test stands for the three classes, as they are registered together.
  if (ClassOfOrNull<BaseEventData>()) return;
  ClassBuilder<RaycastResult>("RaycastResult", ClassKind::Value)
      .Constructor<>()
      .Property("gameObject", [](const RaycastResult& r) { return r.gameObject.Get(); })
      .Property("module", [](const RaycastResult& r) { return r.Module(); })
      .Field("distance", &RaycastResult::distance)
      .Field("index", &RaycastResult::index)
      .Field("depth", &RaycastResult::depth)
      .Field("sortingOrder", &RaycastResult::sortingOrder)
      .Field("worldPosition", &RaycastResult::worldPosition)
      .Field("screenPosition", &RaycastResult::screenPosition)
      .Property("isValid", &RaycastResult::IsValid)
      .Method("Clear", &RaycastResult::Clear);
  // Records built from script come from make_shared, so SharedEventData can hand back the same
  // object instead of a copy.
  ClassBuilder<BaseEventData>("BaseEventData")
      .Constructor([](EventSystem* system) { return std::make_shared<BaseEventData>(system); })
      .Property("selectedObject", &BaseEventData::GetSelectedObject, &BaseEventData::SetSelectedObject)
      .Property("used", &BaseEventData::IsUsed)
      .Method("Use", &BaseEventData::Use)
      .Method("Reset", &BaseEventData::Reset);
  using P = PointerEventData;
  ClassBuilder<P>("PointerEventData")
      .Base<BaseEventData>()
      .Constructor([](EventSystem* system) { return std::make_shared<P>(system); })
      .Field("pointerId", &P::pointerId)
      .Field("position", &P::position)
      .Field("delta", &P::delta)
      .Field("pressPosition", &P::pressPosition)
      .Field("clickTime", &P::clickTime)
      .Field("clickCount", &P::clickCount)
      .Field("eligibleForClick", &P::eligibleForClick)
      .Field("dragging", &P::dragging)
      .Field("useDragThreshold", &P::useDragThreshold)
      .Field("pointerCurrentRaycast", &P::pointerCurrentRaycast)
      .Field("pointerPressRaycast", &P::pointerPressRaycast)
      .Property("hovered",
                [](const P& p) {
                  // Builds a new list on each read and drops references whose object is gone;
                  // editing the list does not change the record.
                  std::vector<SceneObject*> live;
                  for (const Ref<SceneObject>& object : p.hovered)
                    if (object) live.push_back(object.Get());
                  return live;
                })
      .Property("pointerEnter", &P::GetPointerEnter, &P::SetPointerEnter)
      .Property("pointerPress", &P::GetPointerPress, &P::SetPointerPress)
      .Property("lastPress", &P::GetLastPress)
      .Property("rawPointerPress", &P::GetRawPointerPress, &P::SetRawPointerPress)
      .Property("pointerDrag", &P::GetPointerDrag, &P::SetPointerDrag)
      .Property("pressEventCamera", &P::PressEventCamera)
      .Property("enterEventCamera", &P::EnterEventCamera)
      .Method("IsPointerMoving", &P::IsPointerMoving);
}

}  // namespace engine
