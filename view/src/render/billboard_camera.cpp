/*
 * Keeps one process-wide record of the cameras that rigs have registered and which of them is
 * current. A rig registers its camera in Awake, makes it current in OnEnable, hands the role on in
 * OnDisable and drops it from the list in OnDestroy. All instances and the static methods share
 * the same Registry through State().
 */
#include "view/render/billboard_camera.h"

#include <algorithm>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace {

struct Registry {
  engine::Ref<engine::Camera> current;
  // Unset until the first AddCamera, which differs from an empty list left after the last removal.
  std::optional<std::vector<engine::Ref<engine::Camera>>> cameras;
};

Registry& State() {
  static Registry registry;
  return registry;
}

bool Usable(const engine::Ref<engine::Camera>& camera) {
  // The reference is tested first, so a list entry whose camera is gone is passed over, not
  // dereferenced.
  return camera && camera->GetSceneObject()->ActiveInHierarchy();
}

}  // namespace

engine::Camera* BillboardCamera::CurrentCamera() { return State().current.Get(); }

void BillboardCamera::SetCurrentCamera(engine::Camera* camera) { State().current = engine::Ref<engine::Camera>(camera); }

// Null before the first registration. The pointer leads into the shared registry, so ResetForTests
// ends its validity.
const std::vector<engine::Ref<engine::Camera>>* BillboardCamera::Cameras() {
  return State().cameras ? &*State().cameras : nullptr;
}

void BillboardCamera::AddCamera(engine::Camera* c) {
  if (!c) return;
  Registry& state = State();
  if (!state.cameras) state.cameras.emplace();
  // The first camera becomes current at once; later ones only join the list, and a repeated one is
  // not listed twice.
  if (!state.current) state.current = engine::Ref<engine::Camera>(c);
  const engine::Ref<engine::Camera> ref(c);
  if (std::find(state.cameras->begin(), state.cameras->end(), ref) == state.cameras->end()) state.cameras->push_back(ref);
}

void BillboardCamera::RemoveCamera(engine::Camera* c) {
  Registry& state = State();
  if (!state.cameras || !c) return;
  const engine::Ref<engine::Camera> ref(c);
  if (auto it = std::find(state.cameras->begin(), state.cameras->end(), ref); it != state.cameras->end())
    state.cameras->erase(it);
  LoseCamera(c);
}

// Hands over only if the given camera is the current one. With a list of A, B, C, A current and B
// inactive, C takes over. When no other camera is usable, the current one stays as it is.
void BillboardCamera::LoseCamera(engine::Camera* camera) {
  Registry& state = State();
  if (!camera || state.current.Get() != camera || !state.cameras) return;
  for (const engine::Ref<engine::Camera>& listed : *state.cameras) {
    if (listed.Get() != camera && Usable(listed)) {
      state.current = listed;
      return;
    }
  }
}

void BillboardCamera::ResetForTests() { State() = Registry{}; }

void BillboardCamera::Awake() {
  if (!billboardCamera) billboardCamera = engine::Ref<engine::Camera>(GetSceneObject()->GetComponentInChildren<engine::Camera>());
  AddCamera(billboardCamera.Get());
}

// A rig whose camera is gone leaves the current camera alone rather than clearing it.
void BillboardCamera::OnEnable() {
  if (billboardCamera) SetCurrentCamera(billboardCamera.Get());
}

void BillboardCamera::OnDisable() { LoseCamera(billboardCamera.Get()); }

void BillboardCamera::OnDestroy() { RemoveCamera(billboardCamera.Get()); }

void RegisterBillboardCamera() {
  engine::ClassBuilder<BillboardCamera>("BillboardCamera")
      .Base<engine::Component>()
      .Property("billboardCamera", [](const BillboardCamera& b) { return b.billboardCamera.Get(); },
                [](BillboardCamera& b, engine::Camera* c) { b.billboardCamera = engine::Ref<engine::Camera>(c); })
      .StaticProperty("CurrentCamera", &BillboardCamera::CurrentCamera, &BillboardCamera::SetCurrentCamera);
}
