/*
 * Finds objects by name or by number across two parallel lists, where the position in names is the
 * position in monos. Teardown is handed to TGUIUtils, which marks the holder destroyed and empties
 * its object list.
 */
#include "foundation/scripting/refer_game_objects.h"

#include <algorithm>
#include <optional>

#include "engine/core/type_builder.h"
#include "foundation/scripting/tgui_utils.h"

namespace Vantor {

engine::Object* ReferGameObjects::Get(std::string_view name) const {
  const auto it = std::find(names.begin(), names.end(), name);
  if (it == names.end()) return nullptr;
  const auto position = static_cast<std::size_t>(it - names.begin());
  // Teardown empties monos but leaves names, so a name can still be found afterwards; the bounds
  // check then gives null.
  return position < monos.size() ? monos[position].Get() : nullptr;
}

engine::Object* ReferGameObjects::Get(int index) const {
  // Numbers start at 1: with three entries, 1 reads monos[0], 3 reads monos[2], and 0 or 4 gives
  // null.
  if (index < 1 || static_cast<std::size_t>(index) > monos.size()) return nullptr;
  return monos[static_cast<std::size_t>(index - 1)].Get();
}

void ReferGameObjects::Destroy() { TGUIUtils::Destroy_ReferGameObject(*this); }

// Harmless after an explicit Destroy: isDestroyed makes the second teardown return at once.
void ReferGameObjects::OnDestroy() { Destroy(); }

void RegisterReferGameObjects() {
  engine::ClassBuilder<ReferGameObjects>("Vantor.ReferGameObjects")
      .Base<engine::Component>()
      .Field("names", &ReferGameObjects::names)
      .Field("monos", &ReferGameObjects::monos)
      .Field("refers", &ReferGameObjects::refers)
      .Field("userObject", &ReferGameObjects::userObject)
      .Field("userBool", &ReferGameObjects::userBool)
      .Field("userInt", &ReferGameObjects::userInt)
      .Field("cacheHash", &ReferGameObjects::cacheHash)
      .Field("isDestroyed", &ReferGameObjects::isDestroyed)
      .Property("Length", &ReferGameObjects::Length)
      .Method("Get", [](const ReferGameObjects& r, std::string_view name) { return r.Get(name); })
      .Method("Get", [](const ReferGameObjects& r, int index) { return r.Get(index); })
      .Method("Destroy", &ReferGameObjects::Destroy);
}

}  // namespace Vantor
