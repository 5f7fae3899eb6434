#include "view/ui/detail_level.h"

#include "foundation/scripting/lod_ctrl.h"

namespace Vantor::View {

namespace {
DetailLevelSource g_source = nullptr;  // a function pointer: nothing to dangle
}  // namespace

void SetDetailLevelSource(DetailLevelSource source) { g_source = source; }

int CurrentDetailLevel() { return g_source ? g_source() : static_cast<int>(Utils::LODCtrl::level); }

}  // namespace Vantor::View
