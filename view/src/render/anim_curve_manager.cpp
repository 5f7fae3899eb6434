// CurveManager: the scene's easing curves, reached through the last one created.

#include "view/render/anim_curve_manager.h"

#include "engine/core/persistent_service.h"
#include "engine/core/type_builder.h"

namespace Vantor::View {

namespace {

// Only ever claimed by the components themselves; Get() (which would make one) is never called.
engine::PersistentService<CurveManager>& Slot() {
  static engine::PersistentService<CurveManager> slot("CurveManager", {.sceneLoads = engine::SceneLoads::Destroy});
  return slot;
}

}  // namespace

CurveManager* CurveManager::instance() { return Slot().Existing(); }

void CurveManager::Awake() { Slot().Claim(this); }

void CurveManager::Destroy() { Slot().Release(this); }

// Content sets the curves; scripts do not see the class.
void RegisterCurveManager() {
  engine::ClassBuilder<CurveManager>("CurveManager")
      .Base<engine::Component>()
      .ContentField("curves", &CurveManager::curves);
}

}  // namespace Vantor::View
