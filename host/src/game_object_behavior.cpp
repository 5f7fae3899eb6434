// GameObjectBehavior: enable and disable forwarded to the scripts.

#include "host/game_object_behavior.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "script/call_reported.h"

void GameObjectBehavior::OnEnable() {
  if (on_enable) script::CallReported(on_enable);
}

void GameObjectBehavior::OnDisable() {
  if (on_disable) script::CallReported(on_disable);
}

namespace Vantor {

void RegisterGameObjectBehavior() {
  engine::ClassBuilder<GameObjectBehavior>("GameObjectBehavior")
      .Base<engine::Component>()
      .Field("on_enable", &GameObjectBehavior::on_enable)
      .Field("on_disable", &GameObjectBehavior::on_disable);
}

}  // namespace Vantor
