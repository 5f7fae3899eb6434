#pragma once
// Registers the view layer's classes with the type registry (after the layers they build on), so that
// content (data assets, components by class name) and every script state bound afterwards see them.
// Idempotent; main thread, before the first script state binds.

namespace Vantor::View {

void RegisterViewExports();

}  // namespace Vantor::View
