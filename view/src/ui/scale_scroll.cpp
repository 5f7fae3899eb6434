/*
 * Turns touches on this object into script callbacks: two fingers report a zoom amount, one finger
 * reports movement, and a released drag glides on. Update picks the gesture by touch count, and
 * LateUpdate plays out the glide left in inertaVec. Distances are divided by screenRatio, so
 * reports do not depend on screen resolution. Both scroll callbacks must be set before any touch
 * is handled.
 */
#include "view/ui/scale_scroll.h"

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "script/call_reported.h"
#include "ui_hit_test.h"

namespace {
// Stands for no drag start; it lies outside the screen.
const engine::Vector2 kNoPosition{-1.0f, -1.0f};
}  // namespace

void ScaleScroll::Start() {
  inertaVec = {};
  canMove = true;
  clickEnable = true;
  lastDis = 0.0f;
  pointEvent = std::make_shared<engine::PointerEventData>(engine::EventSystem::Current());
  overList.clear();
  const auto& facts = GetSceneObject()->GetWorld().Facts();
  // Ratio of the screen diagonal to that of 1334 by 750: a screen of 2668 by 1500 gives 2, which
  // halves the reported movement.
  screenRatio = engine::Vector2(static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight)).magnitude() /
                engine::Vector2(1334.0f, 750.0f).magnitude();
  if (!(screenRatio > 0.0f)) screenRatio = 1.0f;  // a zero screen would divide every report by zero
}

bool ScaleScroll::IsPointerOn(const engine::Vector2& position) {
  if (!pointEvent) pointEvent = std::make_shared<engine::PointerEventData>(engine::EventSystem::Current());
  Vantor::View::CastUIAt(*pointEvent, position, overList);
  return Vantor::View::FirstHitIsUnder(overList, *GetSceneObject());
}

void ScaleScroll::Pinch() {
  // Forgets the drag start, so the finger left down after a pinch does not carry on an earlier
  // drag.
  beginPos = kNoPosition;
  clickEnable = false;
  const engine::Touch a = engine::Input::GetTouch(0);
  const engine::Touch b = engine::Input::GetTouch(1);
  const bool moved = a.phase == engine::TouchPhase::Moved || b.phase == engine::TouchPhase::Moved;
  if (!moved || !IsPointerOn(a.position) || !IsPointerOn(b.position)) return;
  const float d = (a.position - b.position).magnitude();
  // Zero means no earlier distance, so the first report of a pinch is 0 instead of a jump. If the
  // fingers then go from 100 to 150 apart at ratio 1, the report is SCALE_FACOTR * 50 * 0.02, that
  // is SCALE_FACOTR * 1.
  if (lastDis == 0.0f) lastDis = d;
  const float report = SCALE_FACOTR * ((d - lastDis) * 0.02f) / screenRatio;
  lastDis = d;
  script::CallReported(onScrollScale, report);
}

void ScaleScroll::Drag() {
  const engine::Touch touch = engine::Input::GetTouch(0);
  const engine::Vector2 p = touch.position;
  if (touch.phase == engine::TouchPhase::Began && IsPointerOn(p)) {
    beginPos = lastPos = p;
    isBeginOn = true;
  }
  // Both the start and the current position must be on this object, so a drag begun elsewhere
  // reports nothing.
  if (IsPointerOn(beginPos) && IsPointerOn(p)) {
    if (touch.phase == engine::TouchPhase::Moved) {
      // Past 15 pixels from the start the touch no longer counts as a click; Update sets the flag
      // again once all fingers are up.
      if ((p - beginPos).magnitude() > 15.0f) clickEnable = false;
      const engine::Vector2 move = (p - lastPos) / screenRatio;
      lastPos = p;
      script::CallReported(onScrollMove, move);
    } else if ((touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) && isBeginOn) {
      // lastPos is the position of the last reported move, so the glide starts from the distance
      // covered since then.
      inertaVec = (p - lastPos) * 0.35f / screenRatio;
      dragReap = false;
    }
  }
  lastDis = 0.0f;
}

void ScaleScroll::Update() {
  if (!onScrollMove || !onScrollScale || !canMove) return;
  const int count = engine::Input::TouchCount();
  if (count == 2) {
    Pinch();
  } else if (count == 1) {
    Drag();
  } else if (count == 0) {
    clickEnable = true;
    beginPos = kNoPosition;
    lastDis = 0.0f;
  } else {
    lastDis = 0.0f;
  }
}

void ScaleScroll::LateUpdate() {
  if (inertaVec == engine::Vector2{}) return;
  // Decays per frame, not per second: a start of (10, 0) reports 9.3, then 8.649, and ends with
  // the 27th step, the first one below 1.5. That last step is still reported.
  const engine::Vector2 step = inertaVec * 0.93f;
  inertaVec = step;
  if (inertaVec.magnitude() < 1.5f) inertaVec = {};
  if (onScrollMove) script::CallReported(onScrollMove, step);
}

void ScaleScroll::OnDisable() { inertaVec = {}; }

void ScaleScroll::OnDestroy() {
  // Drops the script functions held here; Update and LateUpdate test for empty ones, so later
  // frames do nothing.
  onScrollMove = nullptr;
  onScrollScale = nullptr;
  onReapBtn = nullptr;
}

namespace Vantor::View {

void TeardownScaleScroll(ScaleScroll& scroll) { scroll.OnDestroy(); }

void RegisterScaleScroll() {
  using T = ScaleScroll;
  // The delegates are set only; reading one gives nil.
  engine::ClassBuilder<T>("ScaleScroll")
      .Base<engine::Component>()
      .Property("onScrollMove", [](T&) { return std::function<void(engine::Vector2)>(); },
                [](T& s, std::function<void(engine::Vector2)> fn) { s.onScrollMove = std::move(fn); })
      .Property("onScrollScale", [](T&) { return std::function<void(float)>(); },
                [](T& s, std::function<void(float)> fn) { s.onScrollScale = std::move(fn); })
      .Property("onReapBtn", [](T&) { return std::function<void(engine::SceneObject*)>(); },
                [](T& s, std::function<void(engine::SceneObject*)> fn) { s.onReapBtn = std::move(fn); })
      .Field("clickEnable", &T::clickEnable)
      .Field("canMove", &T::canMove)
      .Method("OnDestroy", &T::OnDestroy);
}

}  // namespace Vantor::View
