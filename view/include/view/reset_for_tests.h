#pragma once
// Vantor::View::ResetForTests: puts the view's process-wide state back as a fresh process has it: the
// billboard camera registry and the registered NullCameraManager; the animation clock's settings; empty
// UI event slots, no shared UI materials (those alive are destroyed) and no default one, and the default
// detail level and no
// TText.getValueFunc.
// Thread: main thread, with no frame running.

namespace Vantor::View {

void ResetForTests();

}  // namespace Vantor::View
