#pragma once
// NativeValue: one element of the argument array that callers hand the native extension bridge, or its
// boxed result: null, a boolean, an integer, a number, a string, or a script callback.
//
// Reading an argument follows the bridge's cast rules: a missing index or a value of another type is a
// NativeCallError ("args[2] of 'Pay' is a number, not a string"); a null reads as a null string or an
// empty callback, but not as a boolean.
//
// Thread: values are plain data; a callback is called, copied and destroyed on the main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vantor::Platform {

// A script function taking one string (the Java answer); empty = none.
using ScriptCallback = std::function<void(const std::string& data)>;

class NativeCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NativeValue {
 public:
  NativeValue() = default;
  NativeValue(std::nullptr_t) {}
  NativeValue(bool value) : storage_(value) {}
  NativeValue(int value) : storage_(static_cast<std::int64_t>(value)) {}
  NativeValue(std::int64_t value) : storage_(value) {}
  NativeValue(double value) : storage_(value) {}
  NativeValue(const char* value) : storage_(std::string(value)) {}
  NativeValue(std::string value) : storage_(std::move(value)) {}
  NativeValue(std::optional<std::string> value) {
    if (value) storage_ = std::move(*value);
  }
  NativeValue(ScriptCallback callback) : storage_(std::move(callback)) {}

  // ORDER NativeKind: the alternatives of Storage.
  enum class Kind { Null, Bool, Integer, Number, String, Callback };
  Kind GetKind() const { return static_cast<Kind>(storage_.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }

  // Direct reads of a value known to be of that kind (else std::bad_variant_access).
  bool AsBool() const { return std::get<bool>(storage_); }
  std::int64_t AsInteger() const { return std::get<std::int64_t>(storage_); }
  double AsNumber() const { return std::get<double>(storage_); }
  const std::string& AsString() const { return std::get<std::string>(storage_); }
  const ScriptCallback& AsCallback() const { return std::get<ScriptCallback>(storage_); }

  // "null", "boolean", "integer", "number", "string", "function".
  static std::string_view KindName(Kind kind);

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, ScriptCallback> storage_;
};

using NativeArgs = std::vector<NativeValue>;

// Argument reads with the bridge's cast rules; `op` names the operation in the error text.
std::optional<std::string> StringArg(const NativeArgs& args, std::size_t index, std::string_view op);
bool BoolArg(const NativeArgs& args, std::size_t index, std::string_view op);
ScriptCallback CallbackArg(const NativeArgs& args, std::size_t index, std::string_view op);

}  // namespace Vantor::Platform
