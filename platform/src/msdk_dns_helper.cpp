#include "platform/msdk_dns_helper.h"

#include <optional>

#include "engine/core/log.h"
#include "javaside/java_runtime.h"
#include "loader/http_dns.h"
#include "platform/android_dev_tools.h"

namespace Vantor::Platform {

using javaside::JavaRuntime;
using javaside::JavaValue;

namespace {

// Set on the main thread by Init; each lookup takes its own copy to the worker.
std::shared_ptr<javaside::JavaObject>& Resolver() {
  static std::shared_ptr<javaside::JavaObject> resolver;
  return resolver;
}

// A missing class is one of the steps that "yield nothing" (nullopt); other Java failures pass on.
std::optional<JavaValue> CallIfPresent(const char* cls, const char* method, javaside::JavaArgs args) {
  try {
    return AndroidDevTools::CallJavaStatic(cls, method, std::move(args));
  } catch (const javaside::JavaException& e) {
    if (e.ExceptionClass() == "java.lang.ClassNotFoundException") return std::nullopt;
    throw;
  }
}

}  // namespace

void MsdkDnsHelper::Init() {
  JavaRuntime& runtime = JavaRuntime::Current();
  const std::shared_ptr<javaside::JavaObject> activity = runtime.CurrentActivity();
  if (!activity) return;
  const std::shared_ptr<javaside::JavaObject> context = runtime.CallMethod(activity, "getApplicationContext", {}).AsObject();
  if (!context) return;
  const std::optional<JavaValue> instance = CallIfPresent(kResolverClass, "getInstance", {});
  std::shared_ptr<javaside::JavaObject> resolver = instance ? instance->AsObject() : nullptr;
  if (!resolver) return;
  Resolver() = resolver;
  engine::Log::Info("m_dnsJo = " + JavaValue::Object(resolver).Describe());
  runtime.CallMethod(resolver, "init", {JavaValue::Object(context)});
  if (!CallIfPresent(kBeaconClass, "initUserAction", {JavaValue::Object(context)})) return;
  Loader::HttpDns::SetGetHttpDsnIp(
      [](const std::string& host, Loader::HttpDns::Answer answer) { GetHttpDnsIP(host, std::move(answer)); });
}

void MsdkDnsHelper::GetHttpDnsIP(const std::string& strUrl, Answer onComplete) {
  std::shared_ptr<javaside::JavaObject> resolver = Resolver();
  JavaRuntime* runtime = JavaRuntime::CurrentOrNull();
  if (!resolver || !runtime) return;
  runtime->PostToWorker([resolver = std::move(resolver), strUrl, onComplete = std::move(onComplete)] {
    JavaRuntime* rt = JavaRuntime::CurrentOrNull();
    if (!rt) return;
    const std::optional<std::string> answer =
        rt->CallMethod(resolver, "getAddrByName", {JavaValue::String(strUrl)}).AsString();
    engine::Log::Info("httpdns=" + answer.value_or("null") + "," + strUrl);
    if (!answer) return;
    if (onComplete) onComplete(strUrl, answer->substr(0, answer->find(';')));
  });
}

std::shared_ptr<javaside::JavaObject> MsdkDnsHelper::m_dnsJo() { return Resolver(); }

void MsdkDnsHelper::Shutdown() {
  Loader::HttpDns::SetGetHttpDsnIp({});
  Resolver().reset();
}

}  // namespace Vantor::Platform
