/*
 * Gives the program one shared NullCameraManager. The first to wake takes the slot and leaves it
 * on destruction, and Instance() returns null while nobody holds it.
 */
#include "view/render/null_camera_manager.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace {

engine::Ref<NullCameraManager>& Registered() {
  static engine::Ref<NullCameraManager> instance;
  return instance;
}

}  // namespace

NullCameraManager* NullCameraManager::Instance() { return Registered().Get(); }

void NullCameraManager::ResetForTests() { Registered() = engine::Ref<NullCameraManager>(); }

void NullCameraManager::Awake() {
  // A second manager that wakes while the first is alive does not replace it.
  if (!Registered()) Registered() = engine::Ref<NullCameraManager>(this);
}

void NullCameraManager::OnDestroy() {
  // Without this comparison, destroying a manager that never held the slot would unregister the
  // one that does.
  if (Registered().Get() == this) Registered() = engine::Ref<NullCameraManager>();
}

void RegisterNullCameraManager() {
  engine::ClassBuilder<NullCameraManager>("NullCameraManager")
      .Base<engine::Component>()
      .Property("NullCamera", [](const NullCameraManager& m) { return m.NullCamera.Get(); },
                [](NullCameraManager& m, engine::Camera* c) { m.NullCamera = engine::Ref<engine::Camera>(c); })
      .StaticProperty("Instance", &NullCameraManager::Instance);
}
