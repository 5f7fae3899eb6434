/*
 * Forwards to the engine's string hash, so both functions give equal results.
 */
#include "foundation/scripting/string_hash.h"

#include "engine/core/string_hash.h"

namespace Vantor::Utils {

std::int32_t StringToHash(std::string_view text) noexcept { return engine::StringToHash(text); }

}  // namespace Vantor::Utils
