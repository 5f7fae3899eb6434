#pragma once
// Vantor::Platform::ResetForTests: puts the platform services' process-wide state back as a fresh
// process has it: the default configuration and wall clock, no failed analytics events, no analytics
// account, no DNS resolver object, and no push message.
// Thread: main thread, with no frame running.

namespace Vantor::Platform {

void ResetForTests();

}  // namespace Vantor::Platform
