#pragma once
// Registration of every Java class and interface the system names, on a new runtime.

namespace javaside {
class JavaRuntime;
namespace detail {
void RegisterBuiltInClasses(JavaRuntime& runtime);
}  // namespace detail
}  // namespace javaside
