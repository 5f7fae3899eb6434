#pragma once
// TPushManager: the second push channel, through the app's Java plug-in
// ("com.morvane.vexo.tpush.TPushPlugin"). A component on the scene object "TPush" (kept across scene
// loads), made by instance(). Init() registers the device; GetToken() reads its token (null when the
// plug-in class cannot be opened); SetTag / DeleteTag manage tags; message receipt is switched on when
// the app pauses ("进入后台，启动push", receiveMessage(true)) and off when it resumes
// ("进入前台，关闭push", receiveMessage(false)). UnregisterPush does nothing.
// Thread: main thread only. Java failures reach the caller.

#include <optional>
#include <string>

#include "engine/core/component.h"

namespace Vantor::Platform {

class TPushManager final : public engine::Component {
 public:
  static constexpr const char* kPluginClass = "com.morvane.vexo.tpush.TPushPlugin";

  static TPushManager* instance();

  void Init();
  void UnregisterPush() {}
  std::optional<std::string> GetToken();
  void SetTag(const std::string& tag);
  void DeleteTag(const std::string& tag);

 protected:
  void OnApplicationPause(bool paused) override;
};

}  // namespace Vantor::Platform
