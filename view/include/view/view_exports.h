#pragma once
// Registers the view layer's script-visible classes with the type registry (the UI toolkit, text and
// sprites). The engine's and the lower layers' classes are registered first.
// Idempotent; main thread, before the first script state binds.

namespace Vantor::View {

void RegisterViewExports();

}  // namespace Vantor::View
