#include "net/kor_net.h"

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace QNet {

namespace {

// Handles, not pointers: they read as null once the object or the component is destroyed.
engine::Ref<KorNet>& MainSlot() {
  static engine::Ref<KorNet> slot;
  return slot;
}

engine::Ref<engine::SceneObject>& ObjectSlot() {
  static engine::Ref<engine::SceneObject> slot;
  return slot;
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
  if (engine::SceneObject* object = ObjectSlot().Get()) return object;
  engine::World* world = engine::World::CurrentOrNull();
  if (!world) return nullptr;
  engine::SceneObject* object = world->CreateObject("KorNet");
  object->MarkSurviveSceneLoad();
  ObjectSlot() = object;
  return object;
}

KorNet* KorNet::main() {
  if (KorNet* current = MainSlot().Get()) return current;
  engine::SceneObject* object = KorNetObj();
  if (!object) return nullptr;
  MainSlot() = object->AddComponent<KorNet>();
  return MainSlot().Get();
}

KorNet* KorNet::ExistingMain() { return MainSlot().Get(); }

KorNet* KorNet::New() {
  engine::SceneObject* object = KorNetObj();
  if (!object) return nullptr;
  KorNet* added = object->AddComponent<KorNet>();
  if (!MainSlot()) MainSlot() = added;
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
  // main() reads as null from here on: the slot is a handle to this destroyed component.
}

}  // namespace QNet
