#pragma once
// Registers the script host's classes with the type registry: Vantor.PLua, Vantor.Coroutines,
// Vantor.CodeVersion and GameObjectBehavior (and the engine classes they hand to scripts).
// Idempotent; main thread, before the first script state binds.

namespace Vantor {

void RegisterScriptHostTypes();

}  // namespace Vantor
