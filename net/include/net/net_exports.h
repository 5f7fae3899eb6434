#pragma once
// The game-server link's script surface.
//
// RegisterNetExports registers, with the type registry (after the engine's classes), the classes scripts
// see, as globals: LuaPacket (LuaPacket(type), Type and the typed reads and writes), KorNet (main, New,
// Connect, ReConnect, Close, Send, NetEvent, SendErro, Dispose, IsConnected, Host, Host2, Port and the
// script-settable fields, the script functions included) and KorNetProxy (main, Connect, GetAddresses,
// pingTimeoutMilliSeconds). Idempotent; main thread, before the first script state binds.
//
// ConnectKorNetToScripts makes every KorNet (the existing main one and those made later) hand its packets
// to "Net.netHandler" of that server's state, as LuaPackets, on the main thread; handler errors go to the
// KorNet's onAppErrorFn (message, stack trace) and the log. The server is held weakly: once it is gone or
// closed, packets are dropped as they are without a handler. Call it again for a new server.

#include <memory>

namespace script {
class ScriptServer;
}

namespace QNet {

void RegisterNetExports();
void ConnectKorNetToScripts(const std::shared_ptr<script::ScriptServer>& server);

}  // namespace QNet
