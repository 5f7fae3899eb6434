#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "javaside/java_names.h"
#include "javaside/java_object.h"
#include "javaside/java_runtime.h"
#include "javaside_test_support.h"

namespace javaside_test {
namespace {

using javaside::CallRecord;
using javaside::JavaArgs;
using javaside::JavaException;
using javaside::JavaParam;
using javaside::JavaProxy;
using javaside::JavaType;
using javaside::JavaValue;

// A small class for exercising the bridge itself.
class Calculator final : public javaside::JavaClass {
 public:
  Calculator() : JavaClass("test.Calculator") {
    DefineStatic("add", JavaType::Int, {JavaParam::Of(JavaType::Int), JavaParam::Of(JavaType::Int)},
                 [](const JavaArgs& a) { return JavaValue::Int(a[0].AsInt() + a[1].AsInt()); });
    DefineStatic("fail", JavaType::Null, {}, [](const JavaArgs&) -> JavaValue {
      throw JavaException("java.lang.IllegalStateException", "broken on purpose");
    });
    DefineStatic("echo", JavaType::String, {JavaParam::Of(JavaType::String)}, [](const JavaArgs& a) { return a[0]; });
    DefineStatic("listen", JavaType::Null, {JavaParam::ProxyOf(std::string(javaside::kEventListener))},
                 [](const JavaArgs&) { return JavaValue(); });
  }
};

class JavaCallTest : public RuntimeTest {
 protected:
  JavaCallTest() { Runtime().RegisterClass(std::make_unique<Calculator>()); }
};

TEST_F(JavaCallTest, StaticCallsAreTypedAndRecorded) {
  EXPECT_EQ(Runtime().CallStatic("test.Calculator", "add", {JavaValue::Int(2), JavaValue::Int(40)}).AsInt(), 42);
  EXPECT_EQ(Runtime().CallStatic("test.Calculator", "echo", {JavaValue()}).AsString(), std::nullopt);
  const auto calls = Runtime().Calls().To("test.Calculator", "add");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args, (JavaArgs{JavaValue::Int(2), JavaValue::Int(40)}));
  EXPECT_TRUE(calls[0].failure.empty());
}

TEST_F(JavaCallTest, MismatchesFailAsTheBridgeWouldAndReleaseTheirHandles) {
  struct Case {
    const char* cls;
    const char* method;
    JavaArgs args;
    const char* exception;
  };
  const Case cases[] = {
      {"test.Missing", "add", {}, "java.lang.ClassNotFoundException"},
      {"test.Calculator", "subtract", {}, "java.lang.NoSuchMethodError"},
      {"test.Calculator", "add", {JavaValue::Int(1)}, "java.lang.NoSuchMethodError"},
      {"test.Calculator", "add", {JavaValue::Long(1), JavaValue::Int(2)}, "java.lang.NoSuchMethodError"},
      {"test.Calculator", "add", {JavaValue::Int(1), JavaValue()}, "java.lang.NoSuchMethodError"},
      {"test.Calculator", "fail", {}, "java.lang.IllegalStateException"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + "." + c.method);
    try {
      Runtime().CallStatic(c.cls, c.method, c.args);
      ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.ExceptionClass(), c.exception);
    }
    EXPECT_EQ(Runtime().OpenClassHandles(), 0);
  }
  try {
    Runtime().CallStatic("test.Calculator", "add", {JavaValue::Long(1), JavaValue::Int(2)});
  } catch (const JavaException& e) {
    EXPECT_STREQ(e.what(),
                 "java.lang.NoSuchMethodError: no static method \"add(long, int)\" in class test.Calculator "
                 "(it takes (int, int))");
  }
  // Failed calls are in the log too, with what failed them.
  const auto failed = Runtime().Calls().To("test.Calculator", "fail");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].failure, "java.lang.IllegalStateException: broken on purpose");
}

TEST_F(JavaCallTest, TypedReadsOfTheWrongTypeAreCastErrors) {
  const JavaValue answer = Runtime().CallStatic("test.Calculator", "add", {JavaValue::Int(1), JavaValue::Int(1)});
  EXPECT_THROW(answer.AsString(), JavaException);
  EXPECT_THROW(answer.AsBoolean(), JavaException);
  EXPECT_EQ(answer.Describe(), "2");
  EXPECT_EQ(JavaValue::Long(5).Describe(), "5L");
  EXPECT_EQ(JavaValue::Strings({"a", "b"}).Describe(), "[\"a\", \"b\"]");
}

TEST_F(JavaCallTest, InstanceCallsGoThroughTheObjectsOwnTable) {
  auto activity = Runtime().CurrentActivity();
  ASSERT_NE(activity, nullptr);
  auto context = Runtime().CallMethod(activity, "getApplicationContext", {}).AsObject();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->ClassName(), "android.content.Context");
  EXPECT_THROW(Runtime().CallMethod(nullptr, "getApplicationContext", {}), JavaException);
  EXPECT_THROW(Runtime().CallMethod(context, "getApplicationContext", {}), JavaException);
  EXPECT_EQ(Runtime().Calls().To("android.app.Activity", "getApplicationContext", CallRecord::Kind::Instance).size(), 1u);
}

TEST_F(JavaCallTest, ProxiesAreCheckedAgainstTheirInterfaceAndNotKeptByTheLog) {
  std::string received;
  auto proxy = std::make_shared<JavaProxy>(std::string(javaside::kEventListener),
                                           [&](std::string_view method, const JavaArgs& args) {
                                             received = std::string(method) + ":" + *args[0].AsString();
                                             return JavaValue();
                                           });
  Runtime().CallStatic("test.Calculator", "listen", {JavaValue::Proxy(proxy)});
  Runtime().CallProxy(proxy, "callback", {JavaValue::String(std::string("hello"))});
  EXPECT_EQ(received, "callback:hello");
  EXPECT_THROW(Runtime().CallProxy(proxy, "callback", {JavaValue::Int(1)}), JavaException);
  EXPECT_THROW(Runtime().CallProxy(proxy, "other", {}), JavaException);

  // A proxy for another interface does not fit the parameter.
  auto stranger = std::make_shared<JavaProxy>("test.Other", [](std::string_view, const JavaArgs&) { return JavaValue(); });
  EXPECT_THROW(Runtime().CallStatic("test.Calculator", "listen", {JavaValue::Proxy(stranger)}), JavaException);

  std::weak_ptr<JavaProxy> watch = proxy;
  proxy.reset();
  EXPECT_TRUE(watch.expired());
  const auto listened = Runtime().Calls().To("test.Calculator", "listen");
  ASSERT_FALSE(listened.empty());
  EXPECT_EQ(listened[0].args[0], JavaValue::String(std::string("<proxy com.morvane.vexo.fun.EventListener>")));
}

TEST_F(JavaCallTest, JavaThreadsRunTasksInOrderOffTheCallingThread) {
  std::mutex mutex;
  std::vector<int> order;
  std::thread::id ranOn;
  auto note = [&](int step) {
    std::lock_guard lock(mutex);
    order.push_back(step);
  };
  Runtime().PostToJavaThread([&] {
    ranOn = std::this_thread::get_id();
    note(1);
  });
  Runtime().PostToJavaThread([&] {
    note(2);
    Runtime().PostToWorker([&] { note(3); });
  });
  Runtime().PostToJavaThread([] { throw std::runtime_error("task failed"); });
  Runtime().WaitUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(log_.Contains("Uncaught exception on Java thread 'java-main': task failed"));
}

TEST(JavaRuntimeCurrent, BridgeCallsWithoutARuntimeFail) {
  EXPECT_EQ(javaside::JavaRuntime::CurrentOrNull(), nullptr);
  EXPECT_THROW(javaside::JavaRuntime::Current(), JavaException);
}

}  // namespace
}  // namespace javaside_test
