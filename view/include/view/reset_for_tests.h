#pragma once
// Vantor::View::ResetForTests: puts the view's process-wide state back as a fresh process has it: the
// billboard camera registry, the registered NullCameraManager and ThumbnailTileManager; the animation clock's settings; empty
// UI event slots, no shared UI materials (those alive are destroyed) and no default one, the default
// detail level, no TText.getValueFunc, no localisation function, no atlas index, no UI root or page
// frame and an empty guide registry.
// Thread: main thread, with no frame running.

namespace Vantor::View {

void ResetForTests();

}  // namespace Vantor::View
