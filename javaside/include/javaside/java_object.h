#pragma once
// The shapes of the Java side: classes with static methods, objects with instance methods, and proxies
// (system-side implementations of Java interfaces that Java code calls back).
//
// Every method is declared once with its Java signature (result and parameter types); a call whose
// arguments do not fit the signature fails as JNI would, with java.lang.NoSuchMethodError. Calls go
// through JavaRuntime (java_runtime.h), which records them; the classes here only hold the tables.
//
// Thread: tables are filled in constructors and read-only afterwards; method bodies may run on any
// thread (the bridge is callable from any attached thread), so a class's own state is locked by it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "javaside/java_value.h"

namespace javaside {

struct JavaParam {
  JavaType type = JavaType::Null;
  // For Object and Proxy parameters: the class or interface wanted ("" = any).
  std::string className;

  static JavaParam Of(JavaType type) { return {type, {}}; }
  static JavaParam ObjectOf(std::string className) { return {JavaType::Object, std::move(className)}; }
  static JavaParam ProxyOf(std::string interfaceName) { return {JavaType::Proxy, std::move(interfaceName)}; }
};

using JavaBody = std::function<JavaValue(const JavaArgs& args)>;

struct JavaSignature {
  JavaType result = JavaType::Null;  // Null: void
  std::vector<JavaParam> params;

  bool Accepts(const JavaArgs& args) const;
  // "(String, int)" of the parameters.
  std::string ParamText() const;
};

// Methods by name (one signature per name).
class JavaMethodTable {
 public:
  // Declaring a name twice is a stand-in bug (std::logic_error).
  void Define(std::string name, JavaSignature signature, JavaBody body);
  bool Has(std::string_view name) const { return methods_.find(name) != methods_.end(); }
  const JavaSignature* Find(std::string_view name) const;
  // Checks the arguments, runs the body and checks its result type. `owner` (the class name) and
  // isStatic word the error text. A missing method or a signature that does not fit throws
  // JavaException("java.lang.NoSuchMethodError", ...); exceptions of the body pass through.
  JavaValue Invoke(std::string_view owner, bool isStatic, std::string_view name, const JavaArgs& args) const;

 private:
  struct Method {
    JavaSignature signature;
    JavaBody body;
  };
  std::map<std::string, Method, std::less<>> methods_;
};

// "(String, int)" of the arguments' types (null shown as "null").
std::string ArgTypesText(const JavaArgs& args);

// A Java class: its static methods. Subclasses declare them in their constructor.
class JavaClass {
 public:
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  virtual ~JavaClass() = default;
  JavaClass(const JavaClass&) = delete;
  JavaClass& operator=(const JavaClass&) = delete;

  const std::string& Name() const { return name_; }
  const JavaMethodTable& StaticMethods() const { return statics_; }

 protected:
  void DefineStatic(std::string method, JavaType result, std::vector<JavaParam> params, JavaBody body) {
    statics_.Define(std::move(method), JavaSignature{result, std::move(params)}, std::move(body));
  }

 private:
  std::string name_;
  JavaMethodTable statics_;
};

// A Java instance: its class name and instance methods. Held by shared ownership (a global reference).
class JavaObject {
 public:
  explicit JavaObject(std::string className) : className_(std::move(className)) {}
  virtual ~JavaObject() = default;
  JavaObject(const JavaObject&) = delete;
  JavaObject& operator=(const JavaObject&) = delete;

  const std::string& ClassName() const { return className_; }
  const JavaMethodTable& Methods() const { return methods_; }

 protected:
  void DefineMethod(std::string method, JavaType result, std::vector<JavaParam> params, JavaBody body) {
    methods_.Define(std::move(method), JavaSignature{result, std::move(params)}, std::move(body));
  }

 private:
  std::string className_;
  JavaMethodTable methods_;
};

// A Java interface: method signatures that proxies implement.
struct JavaInterface {
  std::string name;
  std::map<std::string, JavaSignature, std::less<>> methods;
};

// A system-side implementation of a Java interface (the engine bridge's proxy). Java code calls it
// through JavaRuntime::CallProxy, on the Java side's thread. The handler gets the method name and the
// arguments (already checked against the interface) and answers the declared result type.
// The handler runs on the calling (Java) thread: it must touch only thread-safe state, and what it
// captures is destroyed on whichever thread drops the last reference to the proxy.
class JavaProxy {
 public:
  using Handler = std::function<JavaValue(std::string_view method, const JavaArgs& args)>;
  JavaProxy(std::string interfaceName, Handler handler)
      : interfaceName_(std::move(interfaceName)), handler_(std::move(handler)) {}
  virtual ~JavaProxy() = default;
  JavaProxy(const JavaProxy&) = delete;
  JavaProxy& operator=(const JavaProxy&) = delete;

  const std::string& InterfaceName() const { return interfaceName_; }

 private:
  friend class JavaRuntime;
  JavaValue Handle(std::string_view method, const JavaArgs& args) const { return handler_(method, args); }

  std::string interfaceName_;
  Handler handler_;
};

}  // namespace javaside
