#pragma once
// The global detail level (Low 0, Medium 1, High 2) as the UI effects read it: the outline draws its
// four extra passes only at 2 or more. The script helper surface's LODCtrl owns the level; until it
// fills this seam the level reads High (LODCtrl's starting level). A plain function pointer, so the
// seam can never dangle.
// Thread: main thread only.

namespace Vantor::View {

using DetailLevelSource = int (*)();

// Null puts back the default (High).
void SetDetailLevelSource(DetailLevelSource source);
int CurrentDetailLevel();

}  // namespace Vantor::View
