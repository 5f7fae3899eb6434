#pragma once
// Registers every class the client exports to scripts, layer by layer, with the type registry.
// The script host and `vantor script` call it once before the first script state binds, so both see the
// same classes. Idempotent; main thread.

namespace Vantor {

void RegisterClientExports();

}  // namespace Vantor
