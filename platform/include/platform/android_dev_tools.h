#pragma once
// AndroidDevTools: the one helper through which the platform glue calls static Java methods. Each call
// opens the named Java class on the current Java runtime, calls the method and releases the class
// handle whether or not the call failed; Java exceptions (javaside::JavaException) reach the caller.
// Thread: any thread the Java runtime accepts calls from (the glue calls from the main thread).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "javaside/java_value.h"

namespace Vantor::Platform {

class AndroidDevTools {
 public:
  AndroidDevTools() = delete;
  static javaside::JavaValue CallJavaStatic(std::string_view className, std::string_view method,
                                            javaside::JavaArgs args = {});
  static bool CallJavaStaticBool(std::string_view className, std::string_view method, javaside::JavaArgs args = {});
  static std::int32_t CallJavaStaticInt(std::string_view className, std::string_view method,
                                        javaside::JavaArgs args = {});
  // A Java null gives nullopt.
  static std::optional<std::string> CallJavaStaticString(std::string_view className, std::string_view method,
                                                         javaside::JavaArgs args = {});
};

}  // namespace Vantor::Platform
