#pragma once
// QNet::NetListener: what the game-server connection hands to the scripts during its per-frame dispatch.
// The script glue implements it by calling "Net.netHandler" with a LuaPacket; tests implement it directly.
//
// Thread: every call comes on the main thread, from NetConnection::Tick. A call may re-enter the
// connection (Send, Close, Connect, NetEvent); the dispatch copes.

#include <stdexcept>
#include <string>

#include "net/packet.h"

namespace QNet {

// A handler failure that carries the script's stack trace.
class HandlerError : public std::runtime_error {
 public:
  HandlerError(const std::string& message, std::string stackTrace)
      : std::runtime_error(message), stackTrace_(std::move(stackTrace)) {}
  const std::string& StackTrace() const { return stackTrace_; }

 private:
  std::string stackTrace_;
};

class NetListener {
 public:
  virtual ~NetListener() = default;

  // True when a packet handler is set. Asked once per dispatched packet before the packet is handled;
  // without a handler the packet is dropped (the script glue looks "Net.netHandler" up here).
  virtual bool HasPacketHandler() = 0;
  // Hands one received packet or connection event to the handler. Any exception is a handler error: it is
  // logged and passed to OnHandlerError (a HandlerError gives its stack trace, others an empty one), and
  // the dispatch goes on with the next packet.
  virtual void HandlePacket(Packet&& packet) = 0;
  virtual void OnHandlerError(const std::string& message, const std::string& stackTrace) = 0;
  // Calls the interval callback; false when none is set (nothing was called).
  virtual bool CallInterval() = 0;
  // Drops every script function held (the connection was disposed); a later packet may look the handler
  // up again.
  virtual void ReleaseCallbacks() {}
};

}  // namespace QNet
