#pragma once
// QNet::KorNet: the game-server connection as a component on the persistent scene object "KorNet".
// Scripts normally use KorNet::main(). The component runs the connection's per-frame step in Update
// (dispatch to the listener within the budget, then the link check), closes a dead logged-in link on
// resume, and disposes the connection when destroyed.
//
// The listener receives every packet and event; the script glue installs one that calls "Net.netHandler"
// with a LuaPacket. Without a listener, packets are dropped as they would be without a handler.
//
// Thread: main thread only. Lifetime: engine-owned; hold it through engine::Ref<KorNet>.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "net/lua_packet.h"
#include "net/net_connection.h"
#include "net/net_listener.h"

namespace engine {
class SceneObject;
}

namespace QNet {

class KorNet final : public engine::Component {
 public:
  KorNet();
  ~KorNet() override;

  // The connection scripts use: made on first use (the "KorNet" object too); null without a World.
  static KorNet* main();
  // The main connection if one exists (never makes one).
  static KorNet* ExistingMain();
  // A further connection on the "KorNet" object; it becomes main() when there is none.
  static KorNet* New();
  // The "KorNet" object, made (and kept across scene loads) on first use; null without a World.
  static engine::SceneObject* KorNetObj();

  NetConnection& Connection() { return connection_; }
  NetSettings& Settings() { return connection_.settings; }

  void Connect(const std::string& host, int port, bool isEncode) { connection_.Connect(host, port, isEncode); }
  void Connect(const std::string& host, const std::string& host2, int port, bool isEncode) {
    connection_.Connect(host, host2, port, isEncode);
  }
  void ReConnect() { connection_.ReConnect(); }
  void Close() { connection_.Close(); }
  void Send(LuaPacket& packet) { connection_.Send(packet.Data()); }
  void NetEvent(int type) { connection_.NetEvent(type); }
  // Hands (type, desc) to the error callback, when the listener has one.
  void SendErro(const std::string& type, const std::string& desc);
  // Close, stop watching the connect, and release the listener's script functions.
  void Dispose();

  bool IsConnected() const { return connection_.IsConnected(); }
  const std::string& Host() const { return connection_.Host(); }
  const std::string& Host2() const { return connection_.Host2(); }
  int Port() const { return connection_.Port(); }

  void SetListener(std::shared_ptr<NetListener> listener) { listener_ = std::move(listener); }
  const std::shared_ptr<NetListener>& Listener() const { return listener_; }

  // Makes the listener of every KorNet created from now on (empty: none). The script glue sets it.
  using ListenerFactory = std::function<std::shared_ptr<NetListener>(KorNet& net)>;
  static void SetListenerFactory(ListenerFactory factory);

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  NetConnection connection_;
  std::shared_ptr<NetListener> listener_;
};

}  // namespace QNet
