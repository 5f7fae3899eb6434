#pragma once
// The native extension bridge: the one door from the system and the scripts to the app's Java side.
//
// Class tree: NativeExtensionBase (a component) -> NativeExtension (the app's native API) ->
// NativeExtensionPlugin (the publishing partner's SDK). The single live instance is a
// NativeExtensionPlugin on the scene object "Receiver", kept across scene loads; the Java side
// addresses that object by name.
//
// Callers name an operation and pass an argument array (NativeArgs); TryCall maps the name to a static
// Java method (partner names first, then the native API, then "GetMacByNetworkInterface"), checks the
// arguments when the call is made (a wrong type or a missing argument is a NativeCallError), calls it and
// returns the boxed result. An unknown name returns null without touching Java. Java failures
// (javaside::JavaException) reach the caller.
//
// Java answers (movie finished, login results) come in on a Java thread through EventListener proxies;
// each puts an action into the bridge's action queue, which exists from construction (an answer that
// arrives before the component starts waits) and is run on the main thread once per frame, in arrival
// order. Script callbacks are only copied, called and destroyed on the main thread.
//
// Thread: main thread only, apart from the proxies' callbacks (see above).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "javaside/java_object.h"
#include "platform/action_queue.h"
#include "platform/native_records.h"
#include "platform/native_value.h"

namespace Vantor::Platform {

class NativeExtensionPlugin;

class NativeExtensionBase : public engine::Component {
 public:
  static constexpr int FUNC_TYPE0 = 0;
  static constexpr int FUNC_TYPE1 = 1;
  static constexpr int FUNC_TYPE2 = 2;
  static constexpr int TYPE_DEVICE = 0;
  static constexpr int TYPE_PHONE = 1;
  static constexpr int TYPE_PLATFORM = 2;
  static constexpr int TYPE_SOCIAL_FACEBOOK = 3;
  static constexpr int TYPE_SOCIAL_GOOGLE = 4;
  static constexpr int TYPE_SOCIAL_WECHAT = 5;
  static constexpr int TYPE_SOCIAL_QQ = 6;
  static constexpr int TYPE_SOCIAL_LIRNA_OVERSEA = 9;
  static constexpr int TYPE_SOCIAL_LIRNA = 10;
  static constexpr int TYPE_SOCIAL_LIRNA_GAMEROOM = 11;
  static constexpr int TYPE_SOCIAL_PELLOR = 12;

  NativeExtensionBase();
  ~NativeExtensionBase() override;

  // The virtual slots, in order. (The first two are the base's own answers to GetValue and IsFunc;
  // they carry "Default" in their names because NativeExtension's static entry points take the plain
  // names.) Base answers: "sdk_value" -> 0, anything else null; IsFunc false; TryCallNative null.
  virtual NativeValue DefaultGetValue(std::string_view name);
  virtual bool DefaultIsFunc(std::string_view funcName);
  virtual NativeValue TryCallNative(std::string_view method, const NativeArgs& args);
  virtual NativeValue GetValueNative(std::string_view name);
  virtual bool isFuncNative(std::string_view name);

  // Starts the platform services in their fixed order: the analytics session, the first push manager,
  // attribution, the second push channel, the pre-login INIT report, crash reports, HTTP-DNS. Errors
  // propagate to the caller.
  static void InitSDKS();

  // The queue the Java answers land in (exists from construction).
  ActionQueue& actionQueue() { return *actionQueue_; }

 protected:
  void Update() override;

  std::shared_ptr<ActionQueue> actionQueue_;
};

class NativeExtension : public NativeExtensionBase {
 public:
  static constexpr const char* clz_JavaClazz = "com.morvane.vexo.NAPI";

  // A proxy of the Java interface "com.morvane.vexo.fun.EventListener" (one method, callback(String)).
  // Java calls it on its own thread; the answer is queued for the main thread, where the bridge runs
  // the handler it was made with. The proxy holds no script object, only its id and weak links to the
  // bridge's queue and handler table, so it may outlive the bridge safely (its answers are then dropped).
  class EventListener;

  NativeExtension();
  ~NativeExtension() override;

  // The bridge: on first use (or when its World went away) makes the object "Receiver", keeps it across
  // scene loads, adds the NativeExtensionPlugin; also makes sure Java messages are delivered each frame.
  static NativeExtensionPlugin* instance();
  static NativeValue TryCall(std::string_view method, const NativeArgs& args = {});
  static NativeValue GetValue(std::string_view name);
  static bool IsFunc(std::string_view funcName);

  // The native API table, then "GetMacByNetworkInterface".
  NativeValue TryCallNative(std::string_view method, const NativeArgs& args) override;

  // The hardware address of the first network interface as 12 upper-case hex digits; "NULL" when there
  // is none.
  static std::string GetMacByNetworkInterface();
  // Listener handlers registered and not yet released by their proxies (main thread).
  std::size_t LiveListenerCount() const;

 protected:
  // A listener whose answers run `handler` on the main thread.
  std::shared_ptr<javaside::JavaProxy> MakeListener(std::function<void(const std::string& data)> handler);
  // The handler of "AutoLogin" and "ChangeAccount": logs "LoginCallback ->" with the answer (its token and
  // session withheld) and calls the script's function with the answer unchanged.
  static std::function<void(const std::string&)> LoginHandler(ScriptCallback callback);

 private:
  struct ListenerTable;
  std::shared_ptr<ListenerTable> listeners_;
};

class NativeExtensionPlugin final : public NativeExtension {
 public:
  static constexpr const char* qrta_JavaClazz = "com.morvane.vexo.qrtasdk.QRTASdkPlugin";
  static constexpr const char* kRoleInfoPath = "/sdk/userRoleInfo/updateRoleInfo.do";


  // http://<partner host>:<partner port>/sdk/userRoleInfo/updateRoleInfo.do (a setting).
  static std::string req_url();

  // The partner's operations, then NativeExtension's.
  NativeValue TryCallNative(std::string_view method, const NativeArgs& args) override;
  // "sdk_value" -> 2, "social_type" -> 12 (TYPE_SOCIAL_PELLOR), anything else null.
  NativeValue GetValueNative(std::string_view name) override;
  // True for "hometown", "change_server", "change_account", "lod" and "tpush".
  bool isFuncNative(std::string_view name) override;

  // Sends the role record to the partner (HTTP PUT of the envelope through the upload queue; the answer and
  // failures are ignored). Logs "data = " with the encrypted data.
  static void UploadRoleInfo(RoleRecord record);
};

}  // namespace Vantor::Platform
