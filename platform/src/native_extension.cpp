// The native API half of the bridge: the table of the app's own Java operations, and the listener
// proxies through which Java answers reach the main thread.
//
// A listener carries only its id and weak links to the bridge's queue and handler table. Its answer
// (on the Java thread) enqueues an action; the action (on the main thread) finds the handler by id and
// runs it. When the Java side drops the listener, its destructor enqueues the handler's removal, which
// runs after any answer it sent. So script callbacks never leave the main thread, and a listener that
// outlives the bridge only finds its weak links empty.

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/persistent_service.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "javaside/java_names.h"
#include "javaside/java_runtime.h"
#include "javaside/message_receiver.h"
#include "native_value_conv.h"
#include "platform/android_dev_tools.h"
#include "platform/native_extension.h"
#include "platform/native_records.h"

namespace Vantor::Platform {

using javaside::JavaArgs;
using javaside::JavaValue;

struct NativeExtension::ListenerTable {
  std::map<std::uint64_t, std::function<void(const std::string&)>> handlers;
  std::uint64_t nextId = 1;
};

class NativeExtension::EventListener final : public javaside::JavaProxy {
 public:
  EventListener(std::uint64_t id, std::weak_ptr<ActionQueue> queue, std::weak_ptr<ListenerTable> table)
      : javaside::JavaProxy(std::string(javaside::kEventListener),
                            [id, queue, table](std::string_view method, const JavaArgs& args) {
                              if (method == "callback") Answer(id, queue, table, args[0].AsString().value_or(""));
                              return JavaValue();
                            }),
        id_(id),
        queue_(std::move(queue)),
        table_(std::move(table)) {}

  ~EventListener() override {
    if (auto queue = queue_.lock())
      queue->Enqueue([table = table_, id = id_] {
        if (auto t = table.lock()) t->handlers.erase(id);
      });
  }

 private:
  // Java thread: hand the data to the main thread.
  static void Answer(std::uint64_t id, const std::weak_ptr<ActionQueue>& queue, const std::weak_ptr<ListenerTable>& table,
                     std::string data) {
    auto q = queue.lock();
    if (!q) return;
    q->Enqueue([table, id, data = std::move(data)] {
      auto t = table.lock();
      if (!t) return;
      auto it = t->handlers.find(id);
      if (it == t->handlers.end()) return;
      // A copy: the handler may make or drop listeners while it runs.
      const auto handler = it->second;
      handler(data);
    });
  }

  std::uint64_t id_;
  std::weak_ptr<ActionQueue> queue_;
  std::weak_ptr<ListenerTable> table_;
};

NativeExtension::NativeExtension() : listeners_(std::make_shared<ListenerTable>()) {}
NativeExtension::~NativeExtension() = default;

NativeExtensionPlugin* NativeExtension::instance() {
  static engine::PersistentService<NativeExtensionPlugin> service("Receiver");
  NativeExtensionPlugin* bridge = service.Get();
  javaside::MessagePump::Ensure(engine::World::Current());
  return bridge;
}

NativeValue NativeExtension::TryCall(std::string_view method, const NativeArgs& args) {
  return instance()->TryCallNative(method, args);
}

NativeValue NativeExtension::GetValue(std::string_view name) { return instance()->GetValueNative(name); }

bool NativeExtension::IsFunc(std::string_view funcName) { return instance()->isFuncNative(funcName); }

std::size_t NativeExtension::LiveListenerCount() const { return listeners_->handlers.size(); }

std::shared_ptr<javaside::JavaProxy> NativeExtension::MakeListener(std::function<void(const std::string&)> handler) {
  const std::uint64_t id = listeners_->nextId++;
  listeners_->handlers.emplace(id, std::move(handler));
  return std::make_shared<EventListener>(id, actionQueue_, listeners_);
}

std::function<void(const std::string&)> NativeExtension::LoginHandler(ScriptCallback callback) {
  return [callback = std::move(callback)](const std::string& data) {
    engine::Log::Info("LoginCallback ->" + RedactLoginAnswer(data));
    if (callback) callback(data);
  };
}

std::string NativeExtension::GetMacByNetworkInterface() {
  const javaside::JavaRuntime* runtime = javaside::JavaRuntime::CurrentOrNull();
  const std::vector<std::uint8_t> address =
      runtime ? runtime->Facts().firstInterfaceAddress : javaside::DeviceFacts::FromMachine().firstInterfaceAddress;
  if (address.empty()) return "NULL";
  std::string text;
  for (std::uint8_t b : address) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", b);
    text += hex;
  }
  return text;
}

namespace {

using Operation = NativeValue (*)(NativeExtension& bridge, const NativeArgs& args);

JavaValue Text(const NativeArgs& args, std::size_t index, std::string_view op) {
  return JavaValue::String(StringArg(args, index, op));
}

NativeValue Call(std::string_view method, JavaArgs args = {}) {
  const JavaValue result = AndroidDevTools::CallJavaStatic(NativeExtension::clz_JavaClazz, method, std::move(args));
  switch (result.Type()) {
    case javaside::JavaType::Boolean: return result.AsBoolean();
    case javaside::JavaType::Int: return static_cast<int>(result.AsInt());
    case javaside::JavaType::String: return *result.AsString();
    default: return {};
  }
}

}  // namespace

// The native API names, built on first use. PlayMovie needs the bridge's listeners, so every entry
// takes the bridge.
NativeValue NativeExtension::TryCallNative(std::string_view method, const NativeArgs& args) {
  static const std::map<std::string, Operation, std::less<>> kTable = {
      {"PlayMovie",
       [](NativeExtension& bridge, const NativeArgs& a) -> NativeValue {
         JavaValue file = Text(a, 0, "PlayMovie");
         const bool canSkip = BoolArg(a, 1, "PlayMovie");
         BoolArg(a, 2, "PlayMovie");
         auto listener = bridge.MakeListener([](const std::string&) {
           engine::Log::Info("PlayMovieFinish");
           engine::AudioListener::SetPause(false);
         });
         engine::AudioListener::SetPause(true);
         try {
           Call("playMovie", {std::move(file), JavaValue::Boolean(canSkip), JavaValue::Proxy(listener)});
         } catch (...) {
           // No movie plays, so no answer will resume the audio.
           engine::AudioListener::SetPause(false);
           throw;
         }
         return {};
       }},
      {"CopyTextToClipboard",
       [](NativeExtension&, const NativeArgs& a) { return Call("copyTextToClipboard", {Text(a, 0, "CopyTextToClipboard")}); }},
      {"JumpToApp",
       [](NativeExtension&, const NativeArgs& a) {
         JavaValue android = Text(a, 0, "JumpToApp");
         StringArg(a, 1, "JumpToApp");
         JavaValue web = Text(a, 2, "JumpToApp");
         return Call("jumpToApp", {std::move(android), std::move(web)});
       }},
      {"RestartApplication", [](NativeExtension&, const NativeArgs&) { return Call("restartApplication"); }},
      {"GetSimOperatorName", [](NativeExtension&, const NativeArgs&) { return Call("getSimOperatorName"); }},
      {"GetDiskFreeSizeMB", [](NativeExtension&, const NativeArgs&) { return Call("getDiskFreeSizeMB"); }},
      {"GetDeviceId", [](NativeExtension&, const NativeArgs&) { return Call("getSerial"); }},
      {"GetImei", [](NativeExtension&, const NativeArgs&) { return Call("getImei"); }},
      {"GetMacAddress", [](NativeExtension&, const NativeArgs&) { return Call("getMacAddress"); }},
      {"IsExistObb", [](NativeExtension&, const NativeArgs&) { return Call("isExistObb"); }},
      {"GetLanguage", [](NativeExtension&, const NativeArgs&) { return Call("getLanguage"); }},
      {"GetLocale", [](NativeExtension&, const NativeArgs&) { return Call("getCountry"); }},
      {"IsMoviePlaying", [](NativeExtension&, const NativeArgs&) { return Call("isMoviePlaying"); }},
      {"CheckPermission",
       [](NativeExtension&, const NativeArgs& a) {
         JavaValue permission = Text(a, 0, "CheckPermission");
         JavaValue failText = Text(a, 1, "CheckPermission");
         return Call("checkPermission", {std::move(permission), std::move(failText)});
       }},
  };
  if (auto it = kTable.find(method); it != kTable.end()) return it->second(*this, args);
  if (method == "GetMacByNetworkInterface") return GetMacByNetworkInterface();
  return {};
}

void RegisterNativeExtension() {
  engine::ClassBuilder<NativeExtension>("NativeExtension")
      .Base<NativeExtensionBase>()
      .StaticProperty("instance", [] { return NativeExtension::instance(); })
      .Static("TryCall",
              [](std::string_view method, std::optional<NativeArgs> args) {
                return NativeExtension::TryCall(method, args.value_or(NativeArgs{}));
              })
      .Static("GetValue", [](std::string_view name) { return NativeExtension::GetValue(name); })
      .Static("IsFunc", [](std::string_view name) { return NativeExtension::IsFunc(name); });
}

}  // namespace Vantor::Platform
