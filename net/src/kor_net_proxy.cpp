#include "net/kor_net_proxy.h"

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "net/kor_net.h"
#include "net/packet_types.h"

namespace QNet {

namespace {

engine::Ref<KorNetProxy>& MainSlot() {
  static engine::Ref<KorNetProxy> slot;
  return slot;
}

}  // namespace

KorNetProxy* KorNetProxy::main() {
  if (KorNetProxy* current = MainSlot().Get()) return current;
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  engine::SceneObject* object = world->CreateObject("KorNetProxy");
  object->MarkSurviveSceneLoad();
  KorNetProxy* proxy = object->AddComponent<KorNetProxy>();
  proxy->SetEnabled(false);  // its per-frame step runs only while a probe does
  MainSlot() = proxy;
  return proxy;
}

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

}  // namespace QNet
