#include "platform/native_value.h"

#include <array>

namespace Vantor::Platform {

namespace {

// ORDER NativeKind
constexpr std::array<std::string_view, 6> kKindNames = {"null", "boolean", "integer", "number", "string", "function"};

const NativeValue& At(const NativeArgs& args, std::size_t index, std::string_view op) {
  if (index >= args.size())
    throw NativeCallError("'" + std::string(op) + "' needs args[" + std::to_string(index) + "] (got " +
                          std::to_string(args.size()) + " arguments)");
  return args[index];
}

[[noreturn]] void CastError(const NativeValue& value, std::size_t index, std::string_view op, std::string_view wanted) {
  throw NativeCallError("args[" + std::to_string(index) + "] of '" + std::string(op) + "' is " +
                        (value.GetKind() == NativeValue::Kind::Integer ? "an " : "a ") +
                        std::string(NativeValue::KindName(value.GetKind())) + ", not a " + std::string(wanted));
}

}  // namespace

std::string_view NativeValue::KindName(Kind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < kKindNames.size() ? kKindNames[i] : "?";
}

std::optional<std::string> StringArg(const NativeArgs& args, std::size_t index, std::string_view op) {
  const NativeValue& v = At(args, index, op);
  if (v.IsNull()) return std::nullopt;
  if (v.GetKind() != NativeValue::Kind::String) CastError(v, index, op, "string");
  return v.AsString();
}

bool BoolArg(const NativeArgs& args, std::size_t index, std::string_view op) {
  const NativeValue& v = At(args, index, op);
  if (v.GetKind() != NativeValue::Kind::Bool) CastError(v, index, op, "boolean");
  return v.AsBool();
}

ScriptCallback CallbackArg(const NativeArgs& args, std::size_t index, std::string_view op) {
  const NativeValue& v = At(args, index, op);
  if (v.IsNull()) return {};
  if (v.GetKind() != NativeValue::Kind::Callback) CastError(v, index, op, "function");
  return v.AsCallback();
}

}  // namespace Vantor::Platform
