// Vantor.Coroutines as scripts see it (coroutines.h holds no code).

#include "host/coroutines.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor {

void RegisterCoroutines() { engine::ClassBuilder<Coroutines>("Vantor.Coroutines").Base<engine::Component>(); }

}  // namespace Vantor
