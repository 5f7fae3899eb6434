#pragma once
// Registers the localisation's script-visible class (Vantor.Localization) with the type registry,
// the engine's classes first. Idempotent; main thread, before the first script state binds.

namespace Vantor {

void RegisterLocalizationExports();

}  // namespace Vantor
