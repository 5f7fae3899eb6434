/*
 * Routes a connection's packets, handler errors and interval ticks to script functions held in
 * slots. HasPacketHandler has to return true before HandlePacket runs, because it fills the slot
 * HandlePacket calls. ConnectKorNetToScripts registers a factory for such listeners and also gives
 * one to a main connection that already exists.
 */
#include "lua_net_listener.h"

#include "net/lua_packet.h"
#include "net/net_exports.h"
#include "script/call_reported.h"
#include "script/lua_error.h"
#include "script/script_server.h"

namespace QNet {

bool LuaNetListener::HasPacketHandler() {
  if (luaNetHandler) return true;
  // The handler is looked up until one is found; a state closed since then reads as no handler.
  const std::shared_ptr<script::ScriptServer> server = server_.lock();
  if (!server || !server->IsOpen() || !server->IsBound()) return false;
  luaNetHandler = server->GetFunction("Net.netHandler");
  return static_cast<bool>(luaNetHandler);
}

void LuaNetListener::HandlePacket(Packet&& packet) {
  auto wrapped = std::make_shared<LuaPacket>(std::move(packet));
  try {
    luaNetHandler.Call(wrapped);
  } catch (const script::LuaError& e) {
    // Carries the script traceback to NetConnection::Hand, which logs it and passes it to
    // OnHandlerError.
    throw HandlerError(e.Message(), e.Traceback());
  }
}

void LuaNetListener::OnHandlerError(const std::string& message, const std::string& stackTrace) {
  if (onAppErrorFn) script::CallReported(onAppErrorFn, message, stackTrace);
}

bool LuaNetListener::CallInterval() {
  // False makes CheckLink leave its last interval time unchanged, so it asks again on the next
  // tick.
  if (!onIntervalFn) return false;
  script::CallReported(onIntervalFn, owner_.Get());
  return true;
}

void LuaNetListener::ReleaseCallbacks() {
  luaNetHandler.Release();
  onAppErrorFn.Release();
  onIntervalFn.Release();
  onConnectionCloseFn.Release();
}

void ConnectKorNetToScripts(const std::shared_ptr<script::ScriptServer>& server) {
  std::weak_ptr<script::ScriptServer> weak = server;
  KorNet::SetListenerFactory([weak](KorNet& net) {
    return std::make_shared<LuaNetListener>(weak, engine::Ref<KorNet>(&net));
  });
  if (KorNet* net = KorNet::ExistingMain()) {
    net->SetListener(std::make_shared<LuaNetListener>(weak, engine::Ref<KorNet>(net)));
  }
}

}  // namespace QNet
