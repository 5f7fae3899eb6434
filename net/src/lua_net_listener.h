#pragma once
// LuaNetListener: a KorNet's listener that calls scripts: "Net.netHandler" (or the script-set
// luaNetHandler) with each packet as a LuaPacket, onAppErrorFn with handler errors, onIntervalFn with the
// connection. Script errors never leave it except as the HandlerError of a failed packet handler (which
// the connection hands to onAppErrorFn); those of onAppErrorFn and onIntervalFn go to their server's
// reporter (script::CallReported).
//
// Thread: main thread only. Lifetime: owned by its KorNet (shared); holds the server weakly.

#include <memory>

#include "engine/core/ref.h"
#include "net/kor_net.h"
#include "net/net_listener.h"
#include "script/lua_function.h"

namespace script {
class ScriptServer;
}

namespace QNet {

class LuaNetListener final : public NetListener {
 public:
  LuaNetListener(std::weak_ptr<script::ScriptServer> server, engine::Ref<KorNet> owner)
      : server_(std::move(server)), owner_(std::move(owner)) {}

  // Script-settable slots (a null function is an empty slot).
  script::LuaFunction luaNetHandler;
  script::LuaFunction onAppErrorFn;
  script::LuaFunction onIntervalFn;
  script::LuaFunction onConnectionCloseFn;  // kept for scripts; never called

  bool HasPacketHandler() override;
  void HandlePacket(Packet&& packet) override;
  void OnHandlerError(const std::string& message, const std::string& stackTrace) override;
  bool CallInterval() override;
  void ReleaseCallbacks() override;

 private:
  std::weak_ptr<script::ScriptServer> server_;
  engine::Ref<KorNet> owner_;
};

}  // namespace QNet
