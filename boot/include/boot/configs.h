#pragma once
// Configs (component of the first scene): when it starts, installs `atalsManager2018` as the sprite-name
// index (TPAtlasManager::instance2018) and, when `styleManager` is set, makes one instance of it.
// Thread: main thread only.

#include <memory>

#include "engine/content/object_template.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "view/ui/t_p_atlas_manager.h"

class Configs final : public engine::Component {
 public:
  std::shared_ptr<TPAtlasManager> atalsManager2018;
  engine::Ref<engine::ObjectTemplate> styleManager;

 protected:
  void Start() override;
};
