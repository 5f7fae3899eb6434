/*
 * Clicks the object's button while exactly one finger rests over it. Instances share a single UI
 * raycast per frame: the first to ask casts and keeps the hits in a static list, later ones test
 * against that list, and LateUpdate reopens the cast.
 */
#include "view/ui/slide_trigger.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "ui_hit_test.h"

bool SlideTrigger::flag = true;
std::int64_t SlideTrigger::castFrame_ = -1;

std::vector<engine::RaycastResult>& SlideTrigger::overList() {
  static std::vector<engine::RaycastResult> hits;  // RaycastResult holds Refs: nothing here can dangle
  return hits;
}

void SlideTrigger::Start() { pointEvent = std::make_shared<engine::PointerEventData>(engine::EventSystem::Current()); }

bool SlideTrigger::IsPointerOn(const engine::Vector2& position) {
  const std::int64_t frame = GetSceneObject()->GetWorld().GetTime().FrameCount();
  // The frame number also forces a cast when no LateUpdate has raised flag since the previous one;
  // reused hits belong to the first caller's position.
  if (flag || castFrame_ != frame) {
    flag = false;
    castFrame_ = frame;
    if (!pointEvent) pointEvent = std::make_shared<engine::PointerEventData>(engine::EventSystem::Current());
    Vantor::View::CastUIAt(*pointEvent, position, overList());
  }
  return Vantor::View::FirstHitIsUnder(overList(), *GetSceneObject());
}

void SlideTrigger::Update() {
  if (engine::Input::TouchCount() != 1) return;
  if (!IsPointerOn(engine::Input::GetTouch(0).position)) return;
  // No touch phase is checked, so a resting finger fires the click in each Update.
  if (auto* button = GetSceneObject()->GetComponent<engine::Button>()) button->GetOnClick()->Invoke();
}

void SlideTrigger::LateUpdate() { flag = true; }

namespace Vantor::View {

// Scripts see the class and no member of it.
void RegisterSlideTrigger() { engine::ClassBuilder<SlideTrigger>("SlideTrigger").Base<engine::Component>(); }

}  // namespace Vantor::View
