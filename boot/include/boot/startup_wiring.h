#pragma once
// The start-up layer's wiring of the client, done once by the runner before the first scene loads:
// - PLua's restart handler is LoadFirstHelper::ReOpen;
// - the script loader trusts persistent scripts through ManifestScriptTrust;
// - the unpacker reads start-up's failure text (LoadingFirst::errorMsg);
// - the expansion-file screen's services: the device id and the funnel progress from the platform, its
//   reports through the platform's upload queue (the loader's HTTP core); its report address from the
//   statistics host of the PlatformConfig in force (no host: no reports).
// Thread: main thread only.

namespace Vantor::Boot {

void WireStartup();

}  // namespace Vantor::Boot
