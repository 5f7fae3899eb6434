#pragma once
// Registers the view layer's script-visible classes with the type registry, after the engine's and
// the layers' below, so that every script state bound afterwards sees them.
// Idempotent; main thread, before the first script state binds.

namespace Vantor::View {

void RegisterViewExports();

}  // namespace Vantor::View
