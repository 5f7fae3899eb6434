// The authoring preview, inert in the game (meb_for_editor.h).

#include "view/render/meb_for_editor.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::View {

void RegisterMEBForEditor() {
  // Registered so that scene content carrying the component loads; it has no members to set.
  engine::ClassBuilder<MEBForEditor>("_MEBForEditor").Base<engine::Component>();
}

}  // namespace Vantor::View
