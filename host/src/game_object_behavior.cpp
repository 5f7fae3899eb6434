// GameObjectBehavior: enable and disable forwarded to the scripts.

#include "host/game_object_behavior.h"

#include "script/call_reported.h"

void GameObjectBehavior::OnEnable() {
  if (on_enable) script::CallReported(on_enable);
}

void GameObjectBehavior::OnDisable() {
  if (on_disable) script::CallReported(on_disable);
}
