#pragma once
// Checks of values that scripts hand to the animation family: a non-finite number would make a
// position or an eased value NaN for good, so it is refused with the member's name.

#include <cmath>
#include <string>

#include "engine/core/type_frame.h"

namespace Vantor::View {

inline float CheckFinite(const char* member, const char* what, float value) {
  if (!std::isfinite(value))
    throw engine::BindingError(std::string("bad argument to '") + member + "' (" + what + " must be a finite number)");
  return value;
}

}  // namespace Vantor::View
