#pragma once
// Number formatting for the connection's log lines: integers as integers, other values with up to
// seven significant digits ("10", "10.25", "3.402823e+38").

#include <cmath>
#include <cstdio>
#include <string>

namespace QNet::detail {

inline std::string NumberText(double value) {
  char text[32];
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.7g", value);
  }
  return text;
}

}  // namespace QNet::detail
