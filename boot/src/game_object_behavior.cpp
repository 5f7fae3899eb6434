// GameObjectBehavior: enable and disable forwarded to the scripts.

#include "boot/game_object_behavior.h"

#include "boot/plua.h"

void GameObjectBehavior::OnEnable() {
  if (on_enable) Vantor::PLua::CallReported(on_enable);
}

void GameObjectBehavior::OnDisable() {
  if (on_disable) Vantor::PLua::CallReported(on_disable);
}
