#pragma once
// Registers the loader's classes with the type registry: the data-asset classes that content loads
// (the bundle index FileManifest with ABInfo, the settings assets VantorSetting and ZipConfigs) and
// the members scripts see. Idempotent; call on the main thread before the first script state binds
// and before loading a bundle index.

namespace Vantor::Loader {

void RegisterLoaderClasses();

}  // namespace Vantor::Loader
