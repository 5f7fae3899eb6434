#pragma once
// The chat session's script surface.
//
// RegisterChatExports registers, with the type registry (after the engine's classes), as globals:
// - ChatNet: main, Connect (five arguments, or none for the stored values), Send, SendAndWait, the
//   fields userName, password, resource, port, cserver, server and timeoutMilliSeconds, and the
//   callback slots onLoginSuc, onError and onMsg (set-only: they read as nil);
// - ChatMsgType: the record types (IQ 0 ... Close 7);
// - ChatElement: the stanza element API of docs/chat.md.
// Script callbacks are held with a liveness probe, so the session drops them once their script
// state has closed (chat_net.h). Idempotent; main thread, before the first script state binds.

namespace Vantor::Net {

void RegisterChatExports();

}  // namespace Vantor::Net
