#include "javaside/java_value.h"

#include <array>
#include <cinttypes>
#include <cstdio>

#include "javaside/java_object.h"

namespace javaside {

namespace {

// ORDER JavaType
constexpr std::array<std::string_view, 9> kTypeNames = {"void",   "boolean",  "int",    "long", "double",
                                                        "String", "String[]", "Object", "Proxy"};

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string_view JavaTypeName(JavaType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kTypeNames.size() ? kTypeNames[i] : "?";
}

JavaException::JavaException(std::string exceptionClass, std::string message)
    : std::runtime_error(exceptionClass + ": " + message),
      exceptionClass_(std::move(exceptionClass)),
      message_(std::move(message)) {}

JavaValue JavaValue::Object(std::shared_ptr<JavaObject> object) {
  return object ? JavaValue(Storage(std::move(object))) : Null();
}

JavaValue JavaValue::Proxy(std::shared_ptr<JavaProxy> proxy) {
  return proxy ? JavaValue(Storage(std::move(proxy))) : Null();
}

void JavaValue::CastError(JavaType wanted) const {
  throw JavaException("java.lang.ClassCastException",
                      std::string(JavaTypeName(Type())) + " cannot be cast to " + std::string(JavaTypeName(wanted)));
}

bool JavaValue::AsBoolean() const {
  if (Type() != JavaType::Boolean) CastError(JavaType::Boolean);
  return std::get<bool>(storage_);
}

std::int32_t JavaValue::AsInt() const {
  if (Type() != JavaType::Int) CastError(JavaType::Int);
  return std::get<std::int32_t>(storage_);
}

std::int64_t JavaValue::AsLong() const {
  if (Type() != JavaType::Long) CastError(JavaType::Long);
  return std::get<std::int64_t>(storage_);
}

double JavaValue::AsDouble() const {
  if (Type() != JavaType::Double) CastError(JavaType::Double);
  return std::get<double>(storage_);
}

std::optional<std::string> JavaValue::AsString() const {
  if (IsNull()) return std::nullopt;
  if (Type() != JavaType::String) CastError(JavaType::String);
  return std::get<std::string>(storage_);
}

std::vector<std::string> JavaValue::AsStrings() const {
  if (IsNull()) return {};
  if (Type() != JavaType::StringArray) CastError(JavaType::StringArray);
  return std::get<std::vector<std::string>>(storage_);
}

std::shared_ptr<JavaObject> JavaValue::AsObject() const {
  if (IsNull()) return nullptr;
  if (Type() != JavaType::Object) CastError(JavaType::Object);
  return std::get<std::shared_ptr<JavaObject>>(storage_);
}

std::shared_ptr<JavaProxy> JavaValue::AsProxy() const {
  if (IsNull()) return nullptr;
  if (Type() != JavaType::Proxy) CastError(JavaType::Proxy);
  return std::get<std::shared_ptr<JavaProxy>>(storage_);
}

std::string JavaValue::Describe() const {
  char buffer[64];
  switch (Type()) {
    case JavaType::Null: return "null";
    case JavaType::Boolean: return AsBoolean() ? "true" : "false";
    case JavaType::Int: return std::to_string(AsInt());
    case JavaType::Long: return std::to_string(AsLong()) + "L";
    case JavaType::Double: std::snprintf(buffer, sizeof buffer, "%.17g", AsDouble()); return buffer;
    case JavaType::String: return Quote(*AsString());
    case JavaType::StringArray: {
      std::string out = "[";
      const auto& items = std::get<std::vector<std::string>>(storage_);
      for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Quote(items[i]);
      return out + "]";
    }
    case JavaType::Object: return "<object " + AsObject()->ClassName() + ">";
    case JavaType::Proxy: return "<proxy " + AsProxy()->InterfaceName() + ">";
  }
  return "?";
}

}  // namespace javaside
