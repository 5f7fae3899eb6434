#pragma once
// VantorDebug: a log filter that lets everything through to the engine log (static). The md5 name
// arguments are accepted and ignored.
//
// FilterLogFormat and FilterLogWarningFormat fill "{0}"-style items of source with the arguments'
// texts (nil is empty, booleans "True"/"False"); a malformed item or a missing argument throws
// std::invalid_argument.
// Threads: any (the engine log takes lines from any thread); filterNames on the main thread.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_variant.h"

namespace Vantor::Utils {

class VantorDebug {
 public:
  VantorDebug() = delete;

  // Names the filter would match; empty, and never consulted.
  static inline std::string filterNames;

  static bool CheckInFilterMd5Name(std::string_view md5Name);
  static void FilterLog(std::string_view md5, std::string_view msg);
  static void FilterLogWarning(std::string_view md5, std::string_view msg);
  static void FilterLogFormat(std::string_view md5, std::string_view source, const std::vector<engine::Variant>& args);
  static void FilterLogWarningFormat(std::string_view md5, std::string_view source,
                                     const std::vector<engine::Variant>& args);
};

}  // namespace Vantor::Utils
