#include "javaside/java_runtime.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "builtin_classes.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace javaside {

namespace {

std::atomic<JavaRuntime*> gCurrent{nullptr};

// The activity and its application context, as the app's Java side has them.
class ApplicationContext final : public JavaObject {
 public:
  ApplicationContext() : JavaObject("android.content.Context") {}
};

class Activity final : public JavaObject {
 public:
  explicit Activity(std::shared_ptr<JavaObject> context) : JavaObject("android.app.Activity") {
    DefineMethod("getApplicationContext", JavaType::Object, {},
                 [context = std::move(context)](const JavaArgs&) { return JavaValue::Object(context); });
    // Recorded in the call log like every call; ending the app is the caller's part on a desktop.
    DefineMethod("finish", JavaType::Null, {}, [](const JavaArgs&) { return JavaValue(); });
  }
};

}  // namespace

// ---- class handles ----

ClassHandle::ClassHandle(JavaRuntime& runtime, const JavaClass& cls) : runtime_(&runtime), class_(&cls) {
  ++runtime_->openHandles_;
}

ClassHandle::ClassHandle(ClassHandle&& other) noexcept : runtime_(other.runtime_), class_(other.class_) {
  other.runtime_ = nullptr;
}

ClassHandle::~ClassHandle() {
  if (runtime_) --runtime_->openHandles_;
}

const std::string& ClassHandle::Name() const { return class_->Name(); }

JavaValue ClassHandle::CallStatic(std::string_view method, JavaArgs args) const {
  return runtime_->Invoke(*class_, method, std::move(args));
}

// ---- the runtime ----

JavaRuntime::JavaRuntime(JavaRuntimeSettings settings)
    : settings_(std::move(settings)),
      facts_(settings_.facts ? *settings_.facts : DeviceFacts::FromMachine()),
      activity_(std::make_shared<Activity>(std::make_shared<ApplicationContext>())),
      workerThread_(std::make_unique<JavaThread>("java-worker")),
      javaThread_(std::make_unique<JavaThread>("java-main")) {
  JavaRuntime* expected = nullptr;
  const bool first = gCurrent.compare_exchange_strong(expected, this);
  VANTOR_ASSERT(first, "a JavaRuntime already exists; destroy it before making another");
  detail::RegisterBuiltInClasses(*this);
}

JavaRuntime::~JavaRuntime() {
  // Tasks still queued may call back into the runtime: stop the threads before anything else goes.
  javaThread_.reset();
  workerThread_.reset();
  JavaRuntime* self = this;
  gCurrent.compare_exchange_strong(self, nullptr);
}

JavaRuntime& JavaRuntime::Current() {
  JavaRuntime* runtime = gCurrent.load();
  if (!runtime) throw JavaException("java.lang.IllegalStateException", "no Java runtime is attached");
  return *runtime;
}

JavaRuntime* JavaRuntime::CurrentOrNull() { return gCurrent.load(); }

void JavaRuntime::RegisterClass(std::unique_ptr<JavaClass> cls) {
  std::lock_guard lock(classesMutex_);
  const std::string name = cls->Name();
  if (!classes_.emplace(name, std::move(cls)).second)
    throw std::logic_error("Java class registered twice: " + name);
}

void JavaRuntime::DefineInterface(JavaInterface definition) {
  std::lock_guard lock(classesMutex_);
  const std::string name = definition.name;
  interfaces_[name] = std::move(definition);
}

JavaClass* JavaRuntime::FindClassByName(std::string_view name) const {
  std::lock_guard lock(classesMutex_);
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

ClassHandle JavaRuntime::OpenClass(std::string_view name) {
  JavaClass* cls = FindClassByName(name);
  if (!cls) {
    calls_.Add({CallRecord::Kind::Static, std::string(name), "<class>", {}, "java.lang.ClassNotFoundException"});
    throw JavaException("java.lang.ClassNotFoundException", std::string(name));
  }
  return ClassHandle(*this, *cls);
}

namespace {
// Runs a call and logs it with its outcome; a failure is logged, then goes on to the caller.
template <class Call>
JavaValue Logged(CallLog& calls, CallRecord record, Call&& call) {
  try {
    JavaValue result = call();
    calls.Add(std::move(record));
    return result;
  } catch (const std::exception& e) {
    record.failure = e.what();
    calls.Add(std::move(record));
    throw;
  }
}
}  // namespace

JavaValue JavaRuntime::Invoke(const JavaClass& cls, std::string_view method, JavaArgs args) {
  return Logged(calls_, {CallRecord::Kind::Static, cls.Name(), std::string(method), args, {}},
                [&] { return cls.StaticMethods().Invoke(cls.Name(), true, method, args); });
}

JavaValue JavaRuntime::CallStatic(std::string_view className, std::string_view method, JavaArgs args) {
  return OpenClass(className).CallStatic(method, std::move(args));
}

JavaValue JavaRuntime::CallMethod(const std::shared_ptr<JavaObject>& object, std::string_view method, JavaArgs args) {
  if (!object) {
    calls_.Add({CallRecord::Kind::Instance, "null", std::string(method), args, "java.lang.NullPointerException"});
    throw JavaException("java.lang.NullPointerException", "method \"" + std::string(method) + "\" called on null");
  }
  return Logged(calls_, {CallRecord::Kind::Instance, object->ClassName(), std::string(method), args, {}},
                [&] { return object->Methods().Invoke(object->ClassName(), false, method, args); });
}

JavaValue JavaRuntime::CallProxy(const std::shared_ptr<JavaProxy>& proxy, std::string_view method, JavaArgs args) {
  if (!proxy) throw JavaException("java.lang.NullPointerException", "proxy method \"" + std::string(method) + "\" on null");
  const JavaSignature* signature = nullptr;
  {
    std::lock_guard lock(classesMutex_);
    auto it = interfaces_.find(proxy->InterfaceName());
    if (it != interfaces_.end()) {
      auto m = it->second.methods.find(method);
      if (m != it->second.methods.end()) signature = &m->second;
    }
  }
  CallRecord record{CallRecord::Kind::Proxy, proxy->InterfaceName(), std::string(method), args, {}};
  if (!signature || !signature->Accepts(args)) {
    record.failure = "java.lang.AbstractMethodError";
    calls_.Add(std::move(record));
    throw JavaException("java.lang.AbstractMethodError",
                        proxy->InterfaceName() + "." + std::string(method) + ArgTypesText(args));
  }
  calls_.Add(std::move(record));
  return proxy->Handle(method, args);
}

void JavaRuntime::SendMessage(std::string objectName, std::string method, std::string message) {
  calls_.Add({CallRecord::Kind::Message, objectName, method, {JavaValue::String(message)}, {}});
  std::lock_guard lock(messagesMutex_);
  messages_.push_back({std::move(objectName), std::move(method), std::move(message)});
}

std::size_t JavaRuntime::PendingMessages() const {
  std::lock_guard lock(messagesMutex_);
  return messages_.size();
}

void JavaRuntime::WaitUntilIdle() {
  // Each thread may post to the other; settle until both are idle at once.
  do {
    javaThread_->WaitUntilIdle();
    workerThread_->WaitUntilIdle();
  } while (!javaThread_->IsIdle() || !workerThread_->IsIdle());
}

}  // namespace javaside
