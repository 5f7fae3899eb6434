#pragma once
// The start-up screens' text formats ("{0}m/{1}m", "... {0}s"): each "{N}" with N an index into args
// is replaced by that argument; any other text, a malformed item included, is kept as it is.

#include <string>
#include <vector>

namespace Vantor::Update {

std::string FormatTips(const std::string& format, const std::vector<std::string>& args);

}  // namespace Vantor::Update
