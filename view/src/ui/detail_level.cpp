#include "view/ui/detail_level.h"

namespace Vantor::View {

namespace {
constexpr int kHigh = 2;
DetailLevelSource g_source = nullptr;  // a function pointer: nothing to dangle
}  // namespace

void SetDetailLevelSource(DetailLevelSource source) { g_source = source; }

int CurrentDetailLevel() { return g_source ? g_source() : kHigh; }

}  // namespace Vantor::View
