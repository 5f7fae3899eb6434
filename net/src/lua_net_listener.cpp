#include "lua_net_listener.h"

#include "engine/core/log.h"
#include "net/lua_packet.h"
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
    throw HandlerError(e.Message(), e.Traceback());
  }
}

void LuaNetListener::OnHandlerError(const std::string& message, const std::string& stackTrace) {
  if (!onAppErrorFn) return;
  try {
    onAppErrorFn.Call(message, stackTrace);
  } catch (const script::LuaError& e) {
    engine::Log::Error("[KorNet] onAppErrorFn failed: " + std::string(e.what()));
  }
}

bool LuaNetListener::CallInterval() {
  if (!onIntervalFn) return false;
  try {
    onIntervalFn.Call(owner_.Get());
  } catch (const script::LuaError& e) {
    engine::Log::Error("[KorNet] onIntervalFn failed: " + std::string(e.what()));
  }
  return true;
}

void LuaNetListener::ReleaseCallbacks() {
  luaNetHandler.Release();
  onAppErrorFn.Release();
  onIntervalFn.Release();
  onConnectionCloseFn.Release();
}

}  // namespace QNet
