#pragma once
// javaside::JavaValue: one argument or result crossing the Java bridge, with its Java type.
// javaside::JavaException: a Java exception (or a bridge failure such as a missing class or method),
// as it reaches the caller.
//
// Types: null, boolean, int (32-bit), long (64-bit), double, String, String[], an object (a Java-side
// instance) and a proxy (a system-side implementation of a Java interface). A Java null fits every
// reference type (String, String[], objects, proxies). Values are immutable and cheap to copy (objects
// and proxies are shared).
//
// Thread: values may be made, copied and read on any thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace javaside {

class JavaObject;
class JavaProxy;

// ORDER JavaType: the alternatives of JavaValue::Storage and kTypeNames in java_value.cpp.
enum class JavaType : std::uint8_t { Null, Boolean, Int, Long, Double, String, StringArray, Object, Proxy };

// Java's own spelling ("boolean", "int", "long", "double", "String", "String[]", ...; "void" for Null
// when it names a result type).
std::string_view JavaTypeName(JavaType type);

class JavaException : public std::runtime_error {
 public:
  // what() reads "<exceptionClass>: <message>".
  JavaException(std::string exceptionClass, std::string message);
  const std::string& ExceptionClass() const { return exceptionClass_; }
  const std::string& Message() const { return message_; }

 private:
  std::string exceptionClass_;
  std::string message_;
};

class JavaValue {
 public:
  JavaValue() = default;  // null

  static JavaValue Null() { return {}; }
  static JavaValue Boolean(bool value) { return JavaValue(Storage(value)); }
  static JavaValue Int(std::int32_t value) { return JavaValue(Storage(value)); }
  static JavaValue Long(std::int64_t value) { return JavaValue(Storage(value)); }
  static JavaValue Double(double value) { return JavaValue(Storage(value)); }
  static JavaValue String(std::string value) { return JavaValue(Storage(std::move(value))); }
  // A null optional gives a Java null.
  static JavaValue String(std::optional<std::string> value) { return value ? String(std::move(*value)) : Null(); }
  static JavaValue Strings(std::vector<std::string> value) { return JavaValue(Storage(std::move(value))); }
  // A null pointer gives a Java null.
  static JavaValue Object(std::shared_ptr<JavaObject> object);
  static JavaValue Proxy(std::shared_ptr<JavaProxy> proxy);

  JavaType Type() const { return static_cast<JavaType>(storage_.index()); }
  bool IsNull() const { return Type() == JavaType::Null; }

  // Typed reads. A value of another type throws JavaException("java.lang.ClassCastException", ...);
  // the reference types give their null (nullopt, empty, nullptr) for a Java null.
  bool AsBoolean() const;
  std::int32_t AsInt() const;
  std::int64_t AsLong() const;
  double AsDouble() const;
  std::optional<std::string> AsString() const;
  std::vector<std::string> AsStrings() const;
  std::shared_ptr<JavaObject> AsObject() const;
  std::shared_ptr<JavaProxy> AsProxy() const;

  // For logs and test messages: null, true, 42, 42L, 0.5, "text", ["a", "b"], <object class>,
  // <proxy interface>.
  std::string Describe() const;

  friend bool operator==(const JavaValue& a, const JavaValue& b) { return a.storage_ == b.storage_; }

 private:
  using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                               std::vector<std::string>, std::shared_ptr<JavaObject>, std::shared_ptr<JavaProxy>>;
  explicit JavaValue(Storage storage) : storage_(std::move(storage)) {}
  [[noreturn]] void CastError(JavaType wanted) const;

  Storage storage_;
};

using JavaArgs = std::vector<JavaValue>;

}  // namespace javaside
