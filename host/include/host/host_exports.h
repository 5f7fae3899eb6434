#pragma once
// Registers the script host's classes with the type registry: Vantor.PLua, Vantor.Coroutines,
// Vantor.CodeVersion and GameObjectBehavior (after the engine's classes).
// Idempotent; main thread, before the first script state binds.

namespace Vantor {

void RegisterHostExports();

}  // namespace Vantor
