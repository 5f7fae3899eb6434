#pragma once
// The records that UI events carry.
//
// - RaycastResult: one hit of a UI ray cast (ui_raycaster.h): the object hit, the raycaster that
//   found it, its place in the hit list and the values the list was ordered by.
// - BaseEventData: the data of select, deselect and cancel events; its selectedObject is the event
//   system's selected object at the time it is read (not a copy taken when the event was made).
// - PointerEventData: one finger's press, from press to release: where it is, where it was pressed,
//   the objects that took its press, its drag and its hover, and the ray casts of the press and of
//   this frame. The event system keeps one per finger while the finger is down and hands the same
//   record to every handler of that finger.
//
// Event data is shared (std::shared_ptr): scripts and listeners may keep it. Make it with
// std::make_shared so a handler can share the record it was handed (SharedEventData).
// Thread: main thread only.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_conv.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class EventSystem;
class UIRaycaster;

struct RaycastResult {
  Ref<SceneObject> gameObject;
  Ref<Component> module;  // the UIRaycaster that found the hit
  // From the event camera to the hit along its forward; 0 on an overlay canvas.
  float distance = 0.0f;
  int index = 0;         // place in the hit list, topmost first
  int depth = 0;         // draw order within the canvas's draw list (later draws on top)
  int sortingOrder = 0;  // of the canvas
  Vector3 worldPosition;
  Vector2 screenPosition;

  UIRaycaster* Module() const;
  bool IsValid() const { return gameObject && module; }
  void Clear() { *this = RaycastResult(); }
};

class BaseEventData : public std::enable_shared_from_this<BaseEventData> {
 public:
  explicit BaseEventData(EventSystem* eventSystem = nullptr);
  BaseEventData(const BaseEventData& other);
  BaseEventData& operator=(const BaseEventData& other);
  virtual ~BaseEventData();

  EventSystem* GetEventSystem() const;
  SceneObject* GetSelectedObject() const;
  void SetSelectedObject(SceneObject* object);
  bool IsUsed() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

  virtual std::shared_ptr<BaseEventData> Clone() const;

 private:
  Ref<Component> eventSystem_;
  bool used_ = false;
};

class PointerEventData final : public BaseEventData {
 public:
  explicit PointerEventData(EventSystem* eventSystem = nullptr) : BaseEventData(eventSystem) {}

  int pointerId = 0;  // the finger
  Vector2 position;
  Vector2 delta;  // movement since the previous frame
  Vector2 pressPosition;
  double clickTime = 0.0;  // unscaled time of the last press
  int clickCount = 0;
  bool eligibleForClick = false;
  bool dragging = false;
  // False: a drag starts at the first movement (set by a handler of the press, a slider say).
  bool useDragThreshold = true;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // Objects the pointer is over, entered from the hit up (exit handlers got nothing yet).
  std::vector<Ref<SceneObject>> hovered;

  SceneObject* GetPointerEnter() const { return pointerEnter_.Get(); }
  void SetPointerEnter(SceneObject* object) { pointerEnter_ = Ref<SceneObject>(object); }
  // The object that took the press (its down handler, else its click handler).
  SceneObject* GetPointerPress() const { return pointerPress_.Get(); }
  // Setting another object remembers the previous one as lastPress.
  void SetPointerPress(SceneObject* object);
  SceneObject* GetLastPress() const { return lastPress_.Get(); }
  // The object hit by the press, handler or not.
  SceneObject* GetRawPointerPress() const { return rawPointerPress_.Get(); }
  void SetRawPointerPress(SceneObject* object) { rawPointerPress_ = Ref<SceneObject>(object); }
  // The drag handler found at the press.
  SceneObject* GetPointerDrag() const { return pointerDrag_.Get(); }
  void SetPointerDrag(SceneObject* object) { pointerDrag_ = Ref<SceneObject>(object); }

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  // The cameras of the raycasters that produced the press and the current hit (null: the screen).
  Camera* PressEventCamera() const;
  Camera* EnterEventCamera() const;

  std::shared_ptr<BaseEventData> Clone() const override;

 private:
  Ref<SceneObject> pointerEnter_;
  Ref<SceneObject> pointerPress_;
  Ref<SceneObject> lastPress_;
  Ref<SceneObject> rawPointerPress_;
  Ref<SceneObject> pointerDrag_;
};

// The shared record behind `data` (a copy when it was not made shared).
std::shared_ptr<BaseEventData> SharedEventData(BaseEventData& data);

// Register RaycastResult (a value), BaseEventData and PointerEventData (shared). Need SceneObject,
// Camera, Vector2 and Vector3 registered first; EventSystem and UIRaycaster are registered after them.
void RegisterEventData();

// Event data crosses to scripts as its most derived class, so a listener of base event data that is
// handed a pointer event reads its position.
template <>
struct TypeConv<std::shared_ptr<BaseEventData>> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Instance, &ClassOfOrNull<BaseEventData>, true, false}; }
  static std::shared_ptr<BaseEventData> Read(CallFrame& f, int i) {
    return std::static_pointer_cast<BaseEventData>(f.ToShared(i, ClassOf<BaseEventData>(), true));
  }
  static void Push(CallFrame& f, const std::shared_ptr<BaseEventData>& v) {
    if (!v) return f.PushNil();
    if (auto pointer = std::dynamic_pointer_cast<PointerEventData>(v))
      return f.PushShared(ClassOf<PointerEventData>(), std::static_pointer_cast<void>(pointer));
    f.PushShared(ClassOf<BaseEventData>(), std::static_pointer_cast<void>(v));
  }
};

}  // namespace engine
