// GameObjectBehavior: enable and disable forwarded to the scripts.

#include "host/game_object_behavior.h"

#include "host/plua.h"

void GameObjectBehavior::OnEnable() {
  if (on_enable) Vantor::PLua::CallReported(on_enable);
}

void GameObjectBehavior::OnDisable() {
  if (on_disable) Vantor::PLua::CallReported(on_disable);
}
