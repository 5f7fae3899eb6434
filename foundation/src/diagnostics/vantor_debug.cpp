/*
 * Writes messages to the engine log as info or warning, either as given or after filling a format
 * text. The filter name that comes first in each call is ignored, so no message is held back.
 */
#include "foundation/diagnostics/vantor_debug.h"

#include "engine/core/log.h"
#include "diagnostics/indexed_format.h"

namespace Vantor::Utils {

namespace {

// Texts keep the order of args, so "{0}" is args[0]. The std::invalid_argument of a bad format
// passes through to the caller, and nothing is logged.
std::string Format(std::string_view source, const std::vector<engine::Variant>& args) {
  std::vector<std::string> texts;
  texts.reserve(args.size());
  for (const engine::Variant& arg : args) texts.push_back(detail::VariantText(arg));
  return detail::FormatIndexed(source, texts);
}

}  // namespace

// Accepts any name.
bool VantorDebug::CheckInFilterMd5Name(std::string_view) { return true; }

void VantorDebug::FilterLog(std::string_view, std::string_view msg) { engine::Log::Info(msg); }

void VantorDebug::FilterLogWarning(std::string_view, std::string_view msg) { engine::Log::Warning(msg); }

void VantorDebug::FilterLogFormat(std::string_view, std::string_view source, const std::vector<engine::Variant>& args) {
  engine::Log::Info(Format(source, args));
}

void VantorDebug::FilterLogWarningFormat(std::string_view, std::string_view source,
                                         const std::vector<engine::Variant>& args) {
  engine::Log::Warning(Format(source, args));
}

}  // namespace Vantor::Utils
