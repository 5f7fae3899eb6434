// engine::EventSystem: selection, ray casts over every raycaster, and the frame's input processing.

#include "engine/ui/event_system.h"

#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/event_handlers.h"
#include "ui/event_system_runner.h"
#include "ui/pointer_input.h"

namespace engine {

EventSystem::EventSystem() : pointers_(std::make_unique<PointerInput>(*this)) {}

// Defined here, where PointerInput is a complete type, because unique_ptr needs that to delete it.
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? EventSystemRunner::Of(*world).Current() : nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
  auto data = std::make_shared<BaseEventData>(this);
  SetSelectedGameObject(object, *data);
}

// Handlers run while selecting_ is set, so a handler that asks for another selection gets the
// logged refusal instead of a nested change.
void EventSystem::SetSelectedGameObject(SceneObject* object, BaseEventData& eventData) {
  if (selecting_) {
    Log::Error("EventSystem: a selection was asked for while one is being made; it is ignored");
    return;
  }
  // A destroyed object counts as null, so asking for one clears the selection.
  if (object && !object->IsAlive()) object = nullptr;
  if (object == selected_.Get()) return;
  selecting_ = true;
  // The old object hears of its loss while selected_ still names it; the new one is told after the
  // switch and finds itself selected.
  ExecuteEvents::Execute<DeselectHandler>(selected_.Get(), eventData);
  selected_ = Ref<SceneObject>(object);
  ExecuteEvents::Execute<SelectHandler>(object, eventData);
  selecting_ = false;
}

// Each raycaster appends to results; its hits move at once to ranked_ with the raycaster's rank,
// and results is refilled in sorted order at the end.
void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  ranked_.clear();
  if (!GetSceneObject()) return;
  // By index: a raycaster's graphics lookup never enables or disables raycasters, but stay safe.
  const auto& raycasters = EventSystemRunner::Of(GetSceneObject()->GetWorld()).Raycasters();
  for (std::size_t i = 0; i < raycasters.size(); ++i) {
    UIRaycaster* raycaster = raycasters[i].Get();
    if (!raycaster || !raycaster->IsActiveAndEnabled()) continue;
    const std::size_t first = results.size();
    raycaster->Raycast(eventData, results);
    if (results.size() == first) continue;
    const UIRaycaster::Rank rank = raycaster->GetRank();
    for (std::size_t k = first; k < results.size(); ++k) ranked_.emplace_back(rank, std::move(results[k]));
    results.resize(first);
  }
  // Higher rank first, then greater depth, then smaller distance: within one rank, depth 5
  // precedes depth 3, and at equal depth distance 1 precedes 2. The stable sort leaves full ties
  // in the order the raycasters were enabled.
  std::stable_sort(ranked_.begin(), ranked_.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    if (a.second.depth != b.second.depth) return a.second.depth > b.second.depth;
    return a.second.distance < b.second.distance;
  });
  results.reserve(ranked_.size());
  for (auto& [rank, result] : ranked_) {
    // The index is the place in the sorted list, so 0 is the foremost hit.
    result.index = static_cast<int>(results.size());
    results.push_back(std::move(result));
  }
  ranked_.clear();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const { return pointers_->IsOverObject(pointerId); }

// The runner calls this in the Input stage for the current system alone. Cancel goes out before
// the pointers are processed, so its handlers act on the selection as it stood before this frame's
// touches.
void EventSystem::Process() {
  if (!IsActiveAndEnabled()) return;
  InputSystem& input = InputSystem::Of(GetSceneObject()->GetWorld());
  if (input.GetKeyDown(KeyCode::Escape)) SendCancel();
  pointers_->Process(input.Touches());
}

void EventSystem::SendCancel() {
  auto data = std::make_shared<BaseEventData>(this);
  ExecuteEvents::Execute<CancelHandler>(selected_.Get(), *data);
}

// Joins at the end of the runner's list, so an event system enabled earlier stays current until it
// leaves.
void EventSystem::OnEnable() { EventSystemRunner::Of(GetSceneObject()->GetWorld()).Add(*this); }

// Once removed, Current() answers with the next enabled system or null.
void EventSystem::OnDisable() {
  EventSystemRunner::Of(GetSceneObject()->GetWorld()).Remove(*this);
  pointers_->ReleaseAll();
}

void RegisterEventSystem() {
  if (ClassOfOrNull<EventSystem>()) return;
  ClassBuilder<EventSystem>("EventSystem")
      .Base<Component>()
      .StaticProperty("current", &EventSystem::Current)
      .Property("currentSelectedGameObject", &EventSystem::GetCurrentSelectedGameObject)
      .Property("alreadySelecting", &EventSystem::AlreadySelecting)
      .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
      .Method("SetSelectedGameObject", [](EventSystem& s, SceneObject* object) { s.SetSelectedGameObject(object); })
      .Method("SetSelectedGameObject", [](EventSystem& s, SceneObject* object, BaseEventData& data) {
        s.SetSelectedGameObject(object, data);
      })
      .Method("RaycastAll", [](EventSystem& s, const PointerEventData& data) {
        std::vector<RaycastResult> results;
        s.RaycastAll(data, results);
        return results;
      })
      .Method("IsPointerOverGameObject", [](EventSystem& s, std::optional<int> pointerId) {
        // A script that leaves out the id asks about pointer -1.
        return s.IsPointerOverGameObject(pointerId.value_or(-1));
      });
}

}  // namespace engine
