#pragma once
// Registers the script-visible classes of the loader core with the type registry: the loader
// (Vantor.Loader.ResourcesLoader) and its operations, the form type (WWWForm), the object-template
// pool (Vantor.Pool.PrefabPool, PrefabCacheType, AutoStoreCache, VantorProfiler), the log upload
// (Vantor.Loader.TLoggerUpload) and the developer component ABLoadTest; also the localisation and
// the loader classes they build on (RegisterLoaderClasses). Idempotent; main thread, before the first
// script state binds.
//
// The members that take or pass requests (CRequest), type descriptors (LoadType) and URI groups use
// those classes' own registrations.

namespace Vantor::Loader {

void RegisterLoaderCoreClasses();
// Only the form type (made on first use of a form head, so C++ callers need no registration step).
void RegisterFormClass();

}  // namespace Vantor::Loader
