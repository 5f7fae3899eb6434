#pragma once
// The net layer's script surface.
//
// RegisterNetExports registers, with the type registry (after the engine's classes), the classes scripts
// see, as globals:
// - the game-server link: LuaPacket (LuaPacket(type), Type and the typed reads and writes), KorNet (main,
//   New, Connect, ReConnect, Close, Send, NetEvent, SendErro, Dispose, IsConnected, Host, Host2, Port and
//   the script-settable fields, the script functions included) and KorNetProxy (main, Connect,
//   GetAddresses, pingTimeoutMilliSeconds);
// - the chat session: ChatNet (main, Connect (five arguments, or none for the stored values), Send,
//   SendAndWait, the fields userName, password, resource, port, cserver, server and
//   timeoutMilliSeconds, and the callback slots onLoginSuc, onError and onMsg, set-only: they read as
//   nil), ChatMsgType (the record types, IQ 0 ... Close 7) and ChatElement (the stanza element API of
//   docs/chat.md). Chat callbacks are held with a liveness probe, so the session drops them once their
//   script state has closed (chat_net.h).
// Idempotent; main thread, before the first script state binds.
//
// ConnectKorNetToScripts makes every KorNet (the existing main one and those made later) hand its packets
// to "Net.netHandler" of that server's state, as LuaPackets, on the main thread; handler errors go to the
// KorNet's onAppErrorFn (message, stack trace) and the log. The server is held weakly: once it is gone or
// closed, packets are dropped as they are without a handler. Call it again for a new server.

#include <memory>

namespace script {
class ScriptServer;
}

namespace Vantor::Net {

void RegisterNetExports();

}  // namespace Vantor::Net

namespace QNet {

void ConnectKorNetToScripts(const std::shared_ptr<script::ScriptServer>& server);

}  // namespace QNet
