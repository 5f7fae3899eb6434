/*
 * Marks the scene object that carries this component to survive scene loads, and registers the
 * component with the engine.
 */
#include "foundation/scripting/dont_destroy_on_loaded.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"

namespace Vantor::Utils {

void DontDestroyOnLoaded::Awake() { GetSceneObject()->MarkSurviveSceneLoad(); }

void RegisterDontDestroyOnLoaded() {
  engine::ClassBuilder<DontDestroyOnLoaded>("Vantor.Utils.DontDestroyOnLoaded").Base<engine::Component>();
}

}  // namespace Vantor::Utils
