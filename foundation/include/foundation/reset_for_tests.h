#pragma once
// Vantor::Foundation::ResetForTests: puts the foundation's process-wide state back as a fresh process
// has it: the cached folders (so that they follow the next World), the language and its table source,
// the crash reporter of the logger, the performance counters, the tick list, and the workers of
// destroyed ThreadWorkManagers (waited for, so that no queued work of one test runs into the next).
// Thread: main thread, with no frame running.

namespace Vantor::Foundation {

void ResetForTests();

}  // namespace Vantor::Foundation
