#pragma once
// Vantor::Net::ResetForTests: puts the connections' process-wide state back as a fresh process has it:
// no listener factory for new game-server connections.
// Thread: main thread, with no frame running.

namespace Vantor::Net {

void ResetForTests();

}  // namespace Vantor::Net
