#pragma once
// Vantor::Loader::ResetForTests: puts the loader's process-wide state back as a fresh process has it:
// the asset cache and the delayed unloads, the bundle index and its variants, the downloader hook,
// the URI groups, the HTTP-DNS answers, resolver and clock, the loader's settings, event callbacks and
// stopwatch clock.
// Thread: main thread, with no frame running.

namespace Vantor::Loader {

void ResetForTests();

}  // namespace Vantor::Loader
