#pragma once
// Vantor::View::ResetForTests: puts the view's process-wide state back as a fresh process has it: the
// billboard camera registry, the registered NullCameraManager and the animation clock's settings.
// Thread: main thread, with no frame running.

namespace Vantor::View {

void ResetForTests();

}  // namespace Vantor::View
