// engine::Component: enabling and the routine doors.

#include "engine/core/component.h"

#include <string_view>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"
#include "core/world_state.h"

namespace engine {

namespace {

// The most derived registered class this component is an instance of (its registered bases form one
// chain, so the deepest is the one every other candidate is a base of); null when none is.
const ClassInfo* NearestRegisteredClass(const Component& component) {
  const ClassInfo* nearest = nullptr;
  for (const ClassInfo* cls : TypeRegistry::Global().Classes()) {
    if (!cls->IsComponent() || !cls->IsInstance(component)) continue;
    // Moves only to a class derived from the current choice, so registry order does not matter:
    // with A the base of B, both A then B and B then A end at B.
    if (!nearest || cls->IsA(*nearest)) nearest = cls;
  }
  return nearest;
}

}  // namespace

// Tries the registry's direct answer first. An unregistered subclass then shows the name of its
// closest registered base, and "Component" is the last resort.
const char* Component::TypeName() const {
  const ClassInfo* cls = TypeRegistry::Global().ClassOfObject(*this, nullptr);
  if (!cls) cls = NearestRegisteredClass(*this);
  return cls ? cls->FullName().c_str() : "Component";
}

Component::Component() = default;
Component::~Component() = default;

Transform* Component::GetTransform() const { return sceneObject_ ? sceneObject_->GetTransform() : nullptr; }

// An attached component has no name of its own: it reads and writes the scene object's, so
// renaming one component renames the object and what its other components report.
const std::string& Component::GetName() const {
  return sceneObject_ ? sceneObject_->GetName() : Object::GetName();
}

void Component::SetName(std::string name) {
  if (sceneObject_)
    sceneObject_->SetName(std::move(name));
  else
    Object::SetName(std::move(name));
}

// The empty base hooks flag the component so the frame passes drop it (see frame_loop.cpp).
void Component::Update() { baseUpdateReached_ = true; }
void Component::LateUpdate() { baseLateUpdateReached_ = true; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Comes after the equality test, so enabling an already enabled Transform passes without a
  // warning.
  if (sceneObject_ && sceneObject_->GetTransform() == this) {
    Log::Warning("The Transform of '" + GetName() + "' cannot be disabled");
    return;
  }
  // Stored before the refresh, so that RefreshComponent sees the new state. A component without a
  // scene object just keeps the flag.
  enabled_ = enabled;
  if (!sceneObject_) return;
  auto& state = detail::WorldState::Of(sceneObject_->GetWorld());
  detail::WorldState::Scope scope(state);
  state.RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // An empty routine gives an empty handle without logging, unlike the refusals below.
  if (!routine.handle_) return {};
  // The null test must come first, because the last test reads through sceneObject_. A component
  // that is still alive is refused as well when its owner is being destroyed.
  if (!sceneObject_ || destroying_ || !IsAlive() || sceneObject_->destroying_) {
    Log::Error(std::string("Routine couldn't be started on ") + TypeName() + " of '" + GetName() +
               "': it is being destroyed");
    return {};
  }
  // Looks at the object's state in the hierarchy, not at this component's enabled flag, so a
  // disabled component on an active object can start routines.
  if (!sceneObject_->ActiveInHierarchy()) {
    Log::Error(std::string("Routine couldn't be started on ") + TypeName() + " of '" + GetName() +
               "': the object is inactive");
    return {};
  }
  auto& state = detail::WorldState::Of(sceneObject_->GetWorld());
  detail::WorldState::Scope scope(state);
  return state.routines.Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  // A handle with no host is ignored silently; only a routine hosted by another component earns
  // the warning.
  Component* host = detail::RoutineScheduler::HostOf(handle);
  if (!host) return;
  if (host != this) {
    Log::Warning(std::string("StopRoutine on ") + TypeName() + " of '" + GetName() +
                 "' ignored: the routine runs on another component");
    return;
  }
  auto& state = detail::WorldState::Of(sceneObject_->GetWorld());
  detail::WorldState::Scope scope(state);
  state.routines.Stop(handle);
}

// Stops the routines started on this component; those of its siblings on the same object are left
// running.
void Component::StopAllRoutines() {
  if (!sceneObject_) return;
  auto& state = detail::WorldState::Of(sceneObject_->GetWorld());
  detail::WorldState::Scope scope(state);
  state.routines.StopAll(*this);
}

// Of the four properties only enabled is given a setter, so a write through the registry runs
// SetEnabled with its Transform check and refresh.
void RegisterComponent() {
  ClassBuilder<Component>("Component")
      .Base<Object>()
      .Property("sceneObject", &Component::GetSceneObject)
      .Property("transform", &Component::GetTransform)
      .Property("enabled", &Component::IsEnabled, &Component::SetEnabled)
      .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
      .Method("GetComponent", [](const Component& c, std::string_view type) {
        return GetComponentByName(*c.GetSceneObject(), type);
      });
}

}  // namespace engine
