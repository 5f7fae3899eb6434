/*
 * Forwards push-notification calls to static methods of the Java class named by kPluginClass,
 * through AndroidDevTools. One instance per service name "TPush" is handed out by instance() and
 * exposed to scripts by RegisterTPushManager. Except for the pause notice, the calls here pass the
 * current Android activity as their first Java argument.
 */
#include "platform/tpush_manager.h"

#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "javaside/java_runtime.h"
#include "platform/android_dev_tools.h"

namespace Vantor::Platform {

using javaside::JavaValue;

namespace {

// Looked up again for each call, so no activity reference is held here between calls.
JavaValue Activity() { return JavaValue::Object(javaside::JavaRuntime::Current().CurrentActivity()); }

}  // namespace

TPushManager* TPushManager::instance() {
  static engine::PersistentService<TPushManager> service("TPush");
  return service.Get();
}

void TPushManager::Init() { AndroidDevTools::CallJavaStatic(kPluginClass, "registerPush", {Activity()}); }

// A build without the plugin's Java class is an expected case and gives no token; other Java
// exceptions still reach the caller.
std::optional<std::string> TPushManager::GetToken() {
  try {
    return AndroidDevTools::CallJavaStaticString(kPluginClass, "getToken", {Activity()});
  } catch (const javaside::JavaException& e) {
    if (e.ExceptionClass() == "java.lang.ClassNotFoundException") return std::nullopt;
    throw;
  }
}

void TPushManager::SetTag(const std::string& tag) {
  AndroidDevTools::CallJavaStatic(kPluginClass, "setTag", {Activity(), JavaValue::String(tag)});
}

void TPushManager::DeleteTag(const std::string& tag) {
  AndroidDevTools::CallJavaStatic(kPluginClass, "deleteTag", {Activity(), JavaValue::String(tag)});
}

void TPushManager::OnApplicationPause(bool paused) {
  engine::Log::Info(paused ? "进入后台，启动push" : "进入前台，关闭push");
  // The flag goes through unchanged: true on entering the background, false on coming back.
  AndroidDevTools::CallJavaStatic(kPluginClass, "receiveMessage", {JavaValue::Boolean(paused)});
}

void RegisterTPushManager() {
  engine::ClassBuilder<TPushManager>("TPushManager")
      .Base<engine::Component>()
      .StaticProperty("instance", [] { return TPushManager::instance(); })
      .Method("Init", &TPushManager::Init)
      .Method("UnregisterPush", &TPushManager::UnregisterPush)
      .Method("GetToken", &TPushManager::GetToken)
      .Method("SetTag", &TPushManager::SetTag)
      .Method("DeleteTag", &TPushManager::DeleteTag);
}

}  // namespace Vantor::Platform
