#pragma once
// Vantor::Host::ResetForTests: puts the script host's process-wide state back as a fresh process has
// it: the Lua state closed, no script trust, no entry chunk, the entry module "main", no restart
// handler and no destroyed-host mark.
// Thread: main thread, with no frame running.

namespace Vantor::Host {

void ResetForTests();

}  // namespace Vantor::Host
