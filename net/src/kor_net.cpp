#include "net/kor_net.h"

#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace QNet {

namespace {

// The main connection; further ones (New) share its object.
engine::PersistentService<KorNet>& MainService() {
  static engine::PersistentService<KorNet> service("KorNet");
  return service;
}

KorNet::ListenerFactory& FactorySlot() {
  static KorNet::ListenerFactory factory;
  return factory;
}

NetClock EngineClock() {
  NetClock clock;
  clock.engineTime = [] {
    const engine::World* world = engine::World::CurrentOrNull();
    return world ? world->GetTime().Time() : 0.0;
  };
  return clock;
}

// Stands in while no listener is set: there is no handler, so packets are dropped.
class NoListener final : public NetListener {
 public:
  bool HasPacketHandler() override { return false; }
  void HandlePacket(Packet&&) override {}
  void OnHandlerError(const std::string&, const std::string&) override {}
  bool CallInterval() override { return false; }
};

}  // namespace

KorNet::KorNet() : connection_(EngineClock()) {}

KorNet::~KorNet() = default;

void KorNet::SetListenerFactory(ListenerFactory factory) { FactorySlot() = std::move(factory); }

void KorNet::Awake() {
  if (!listener_ && FactorySlot()) listener_ = FactorySlot()(*this);
}

engine::SceneObject* KorNet::KorNetObj() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? MainService().Object(*world) : nullptr;
}

KorNet* KorNet::main() { return MainService().GetIfWorld(); }

KorNet* KorNet::ExistingMain() { return MainService().Existing(); }

KorNet* KorNet::New() {
  engine::SceneObject* object = KorNetObj();
  if (!object) return nullptr;
  KorNet* added = object->AddComponent<KorNet>();
  if (added) MainService().ClaimIfFree(added);
  return added;
}

void KorNet::SendErro(const std::string& type, const std::string& desc) {
  if (listener_) listener_->OnHandlerError(type, desc);
}

void KorNet::Dispose() {
  connection_.Dispose();
  if (listener_) listener_->ReleaseCallbacks();
}

void KorNet::Update() {
  if (listener_) {
    connection_.Tick(*listener_);
  } else {
    NoListener none;
    connection_.Tick(none);
  }
}

void KorNet::OnApplicationPause(bool paused) {
  if (!paused) connection_.OnResume();
}

void KorNet::OnDestroy() {
  Dispose();
  // ExistingMain() reads as null from here on: the service holds only a handle to this component.
}

}  // namespace QNet
