// The debug pieces as scripts and scenes see them (debug_components.h holds no code).

#include "foundation/diagnostics/debug_components.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor {

// Both members are static, so one value of each is shared by all ServerConsole components and
// belongs to the class, not to an instance.
void RegisterServerConsole() {
  engine::ClassBuilder<ServerConsole>("ServerConsole")
      .Base<engine::Component>()
      .StaticField("consoleDebug", &ServerConsole::consoleDebug)
      .StaticField("onInput", &ServerConsole::onInput);
}

// Each type gets nothing but its component base. The string is the name that scenes use for it, so
// changing it breaks the scenes that carry it.
void RegisterPlaceholderComponents() {
  engine::ClassBuilder<InvokeUWA>("InvokeUWA").Base<engine::Component>();
  engine::ClassBuilder<DebugLine>("DebugLine").Base<engine::Component>();
  engine::ClassBuilder<MoskAnim>("MoskAnim").Base<engine::Component>();
  engine::ClassBuilder<MoskBehaviour>("MoskBehaviour").Base<engine::Component>();
  engine::ClassBuilder<MoskComponent>("MoskComponent").Base<engine::Component>();
}

}  // namespace Vantor
