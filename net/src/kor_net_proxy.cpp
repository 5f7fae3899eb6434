#include "net/kor_net_proxy.h"

#include <string>

#include "engine/core/persistent_service.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "net/kor_net.h"
#include "net/packet_types.h"

namespace QNet {

namespace {

// Its per-frame step runs only while a probe does.
engine::PersistentService<KorNetProxy>& MainService() {
  static engine::PersistentService<KorNetProxy> service(
      "KorNetProxy", {.onMade = [](KorNetProxy& proxy) { proxy.SetEnabled(false); }});
  return service;
}

}  // namespace

KorNetProxy* KorNetProxy::main() { return MainService().GetIfWorld(); }

void KorNetProxy::Connect(const std::string& host, int port, int testPort, bool isEncode) {
  probe_.Start(host, port, testPort, isEncode);
  SetEnabled(true);
}

void KorNetProxy::Update() {
  const std::optional<ProbeDecision> decision = probe_.Poll();
  if (!decision) return;
  SetEnabled(false);
  KorNet* net = KorNet::main();
  if (!net) return;
  if (decision->address.empty()) {
    net->NetEvent(kEventConnectFailed);
    return;
  }
  net->Connect(decision->address, decision->address, decision->port, decision->isEncode);
}

void RegisterKorNetProxy() {
  engine::ClassBuilder<KorNetProxy>("KorNetProxy")
      .Base<engine::Component>()
      .StaticProperty("main", [] { return KorNetProxy::main(); })
      .Method("Connect", &KorNetProxy::Connect)
      .Method("GetAddresses", [](KorNetProxy&, const std::string& hosts) { return KorNetProxy::GetAddresses(hosts); })
      .Property("pingTimeoutMilliSeconds", &KorNetProxy::PingTimeoutMilliSeconds,
                &KorNetProxy::SetPingTimeoutMilliSeconds);
}

}  // namespace QNet
