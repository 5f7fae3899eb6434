#pragma once
// javaside::JavaRuntime: the stand-in for the app's Java side, reached as the engine's Java bridge
// would reach the JVM.
//
// It holds every Java class the system names (each one small C++ class registered under its Java
// name, built in on construction; see builtin_classes.h), the interfaces that system-side proxies
// implement, the device facts, two Java threads (one on which Java answers and messages are sent, one
// for blocking work), the queue of messages to scene objects, and the call log.
//
// Contract
// - One runtime is current at a time, like the World: the constructor makes it current (a second live
//   runtime is a caller error, asserted; without asserts the newer one becomes current) and the
//   destructor clears it. Current() throws JavaException("java.lang.IllegalStateException") when none
//   exists, as a bridge call without a JVM fails.
// - Calls: CallStatic / CallMethod look the class or method up, check the arguments against the Java
//   signature, record the call in the log (failed calls too) and run it on the calling thread. A missing
//   class throws java.lang.ClassNotFoundException, a missing method or an unfitting argument list
//   java.lang.NoSuchMethodError; exceptions of the Java code pass through unchanged.
// - Class handles (OpenClass) count how many are open, so callers can show that they release every
//   handle, failed calls included.
// - Callbacks: CallProxy is how Java code calls a proxy (checked against its interface, recorded);
//   SendMessage queues a message to a scene object (see message_receiver.h).
// - Destruction stops both threads (tasks not yet run are dropped) and drops queued messages.
//
// Thread: CallStatic, CallMethod, CallProxy, OpenClass, SendMessage, Post*, the log and FindClass are
// safe from any thread; construction, destruction, RegisterClass, DefineInterface and DeliverMessages
// on the main thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "javaside/call_log.h"
#include "javaside/device_facts.h"
#include "javaside/java_object.h"
#include "javaside/java_thread.h"
#include "javaside/java_value.h"

namespace javaside {

struct JavaRuntimeSettings {
  // Device facts; empty = read from this machine.
  std::optional<DeviceFacts> facts;
  // A folder on the file system whose free space the Java side reports as the device's storage.
  std::filesystem::path storagePath = ".";
  // The free space reported instead of storagePath's, in MB (a device's room; unset: measured).
  std::optional<std::int32_t> freeDiskMb;
  // The expansion file the Java side looks for; empty = the expansion-file plug-in's main file under
  // externalStorage (none when that is empty too).
  std::filesystem::path expansionFile;
  // The device's external storage folder, and the app's package name and version code, from which the
  // expansion-file plug-in names the expansion folder and file (obb_downloader_plugin.h).
  std::filesystem::path externalStorage;
  std::string packageName = "com.vantor.client";
  int versionCode = 1;
};

class JavaRuntime;

// An open class handle (a local reference to a Java class). Released when destroyed.
class ClassHandle {
 public:
  ClassHandle(ClassHandle&& other) noexcept;
  ClassHandle& operator=(ClassHandle&&) = delete;
  ClassHandle(const ClassHandle&) = delete;
  ~ClassHandle();

  const std::string& Name() const;
  JavaValue CallStatic(std::string_view method, JavaArgs args) const;

 private:
  friend class JavaRuntime;
  ClassHandle(JavaRuntime& runtime, const JavaClass& cls);
  JavaRuntime* runtime_;
  const JavaClass* class_;
};

class JavaRuntime {
 public:
  explicit JavaRuntime(JavaRuntimeSettings settings = {});
  ~JavaRuntime();
  JavaRuntime(const JavaRuntime&) = delete;
  JavaRuntime& operator=(const JavaRuntime&) = delete;

  static JavaRuntime& Current();
  static JavaRuntime* CurrentOrNull();

  // ---- classes and interfaces ----
  // Adds a class (replacing none: a name taken twice is a std::logic_error). Main thread.
  void RegisterClass(std::unique_ptr<JavaClass> cls);
  void DefineInterface(JavaInterface definition);
  // The class registered under `name` as a T, or null.
  template <class T>
  T* FindClass(std::string_view name) const {
    return dynamic_cast<T*>(FindClassByName(name));
  }
  ClassHandle OpenClass(std::string_view name);
  int OpenClassHandles() const { return openHandles_.load(); }

  // ---- calls ----
  JavaValue CallStatic(std::string_view className, std::string_view method, JavaArgs args);
  JavaValue CallMethod(const std::shared_ptr<JavaObject>& object, std::string_view method, JavaArgs args);
  // Java calling a system-side proxy (from Java stand-ins, on their thread).
  JavaValue CallProxy(const std::shared_ptr<JavaProxy>& proxy, std::string_view method, JavaArgs args);

  // The app's current activity, and its application context.
  std::shared_ptr<JavaObject> CurrentActivity() const { return activity_; }

  // ---- messages to scene objects ----
  // Any thread: queued for the next delivery.
  void SendMessage(std::string objectName, std::string method, std::string message);
  // Main thread: delivers every message queued so far to World::Current() (see message_receiver.h).
  // Returns how many were delivered (or dropped as undeliverable).
  std::size_t DeliverMessages();
  std::size_t PendingMessages() const;

  // ---- the Java side's threads ----
  // Answers, callbacks and messages.
  void PostToJavaThread(std::function<void()> task) { javaThread_->Post(std::move(task)); }
  // Blocking work (name lookups and the like), so that answers are not held up behind it.
  void PostToWorker(std::function<void()> task) { workerThread_->Post(std::move(task)); }
  // Blocks until both threads have run everything posted so far (for hosts that must settle the Java
  // side, and for tests). Not on either thread.
  void WaitUntilIdle();

  CallLog& Calls() { return calls_; }
  const DeviceFacts& Facts() const { return facts_; }
  const JavaRuntimeSettings& Settings() const { return settings_; }

 private:
  friend class ClassHandle;
  struct Message {
    std::string objectName;
    std::string method;
    std::string text;
  };

  JavaClass* FindClassByName(std::string_view name) const;
  JavaValue Invoke(const JavaClass& cls, std::string_view method, JavaArgs args);

  JavaRuntimeSettings settings_;
  DeviceFacts facts_;
  CallLog calls_;

  mutable std::mutex classesMutex_;
  std::map<std::string, std::unique_ptr<JavaClass>, std::less<>> classes_;
  std::map<std::string, JavaInterface, std::less<>> interfaces_;
  std::atomic<int> openHandles_{0};
  std::shared_ptr<JavaObject> activity_;

  mutable std::mutex messagesMutex_;
  std::deque<Message> messages_;

  // Declared last: they stop (and drop their tasks) before anything above is destroyed.
  std::unique_ptr<JavaThread> workerThread_;
  std::unique_ptr<JavaThread> javaThread_;
};

}  // namespace javaside
