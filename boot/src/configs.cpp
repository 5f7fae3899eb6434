#include "boot/configs.h"

#include "engine/core/type_builder.h"

void Configs::Start() {
  TPAtlasManager::instance2018() = atalsManager2018;
  if (const engine::ObjectTemplate* style = styleManager.Get()) style->Instantiate();
}

namespace Vantor::Boot {

void RegisterConfigs() {
  engine::ClassBuilder<Configs>("Configs")
      .Base<engine::Component>()
      .Field("atalsManager2018", &Configs::atalsManager2018)
      .Field("styleManager", &Configs::styleManager);
}

}  // namespace Vantor::Boot
