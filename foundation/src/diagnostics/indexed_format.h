#pragma once
// Composite formatting of the kind scripts hand over: "{0}", "{1,-8}" and "{{" / "}}" in a format
// text, filled from a list of argument texts. A format part after ':' is accepted and ignored (the
// arguments are texts already). Private to the foundation.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_variant.h"

namespace Vantor::detail {

// Throws std::invalid_argument for a malformed item or an index past the arguments.
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args);

// The text of a script value as a format argument: nil is empty, booleans are "True"/"False",
// numbers their shortest exact form.
std::string VariantText(const engine::Variant& value);

}  // namespace Vantor::detail
