#pragma once
// The global detail level (Low 0, Medium 1, High 2) as the UI effects read it: the outline draws its
// four extra passes only at 2 or more. The level is LODCtrl.level (the script helper surface's); a
// benchmark or test may put a source of its own in front of it. A plain function pointer, so the seam
// can never dangle.
// Thread: main thread only.

namespace Vantor::View {

using DetailLevelSource = int (*)();

// Null puts back the default: LODCtrl.level.
void SetDetailLevelSource(DetailLevelSource source);
int CurrentDetailLevel();

}  // namespace Vantor::View
