#pragma once
// Vantor::Boot::ResetForTests: puts the downloads' process-wide state back as a fresh process has it:
// the default block length of the background downloader, and no report address or services for the
// expansion-file screen, no failure text source for the unpacker, no start-up error text and the first
// list of never-preloaded bundles.
// Thread: main thread, with no frame running.

namespace Vantor::Boot {

void ResetForTests();

}  // namespace Vantor::Boot
