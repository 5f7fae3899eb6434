#pragma once
// The link's names for the shared tick clock (foundation/time/tick_clock.h).

#include "foundation/time/tick_clock.h"

namespace QNet {
using Vantor::Time::BudgetWatch;
using Vantor::Time::ReadTicks;
using Vantor::Time::TickCalibration;
using Vantor::Time::TicksFromTsc;
}  // namespace QNet
