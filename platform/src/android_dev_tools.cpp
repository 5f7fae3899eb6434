/*
 * Calls static Java methods by class and method name for the rest of the platform glue.
 * CallJavaStatic opens the class for the length of one call; the typed variants go through it and
 * convert its answer. Nothing is caught here, so failures reach the caller.
 */
#include "platform/android_dev_tools.h"

#include "javaside/java_runtime.h"

namespace Vantor::Platform {

javaside::JavaValue AndroidDevTools::CallJavaStatic(std::string_view className, std::string_view method,
                                                    javaside::JavaArgs args) {
  // The handle is released when it leaves scope, also when the call throws.
  const javaside::ClassHandle cls = javaside::JavaRuntime::Current().OpenClass(className);
  return cls.CallStatic(method, std::move(args));
}

bool AndroidDevTools::CallJavaStaticBool(std::string_view className, std::string_view method, javaside::JavaArgs args) {
  return CallJavaStatic(className, method, std::move(args)).AsBoolean();
}

std::int32_t AndroidDevTools::CallJavaStaticInt(std::string_view className, std::string_view method,
                                                javaside::JavaArgs args) {
  return CallJavaStatic(className, method, std::move(args)).AsInt();
}

std::optional<std::string> AndroidDevTools::CallJavaStaticString(std::string_view className, std::string_view method,
                                                                 javaside::JavaArgs args) {
  // An empty optional is distinct from an empty text, so callers must test the result before using
  // it.
  return CallJavaStatic(className, method, std::move(args)).AsString();
}

}  // namespace Vantor::Platform
