/*
 * Registers TEmptyGraphic with the engine as an engine::Graphic that exposes no extra members.
 */
#include "view/ui/t_empty_graphic.h"

#include "engine/core/type_builder.h"

namespace Vantor::View {

void RegisterTEmptyGraphic() { engine::ClassBuilder<TEmptyGraphic>("TEmptyGraphic").Base<engine::Graphic>(); }

}  // namespace Vantor::View
