#include "net/kor_net.h"

#include <optional>
#include <string>

#include "engine/core/persistent_service.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "lua_net_listener.h"
#include "net/lua_packet.h"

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

// What only scripts need (nil hosts, the script function slots) lives in the lambdas here.
namespace {

// The script side of a KorNet's listener, made on first use when the KorNet has none of its own kind.
LuaNetListener& ScriptSide(KorNet& net) {
  if (auto* existing = dynamic_cast<LuaNetListener*>(net.Listener().get())) return *existing;
  auto made = std::make_shared<LuaNetListener>(std::weak_ptr<script::ScriptServer>(), engine::Ref<KorNet>(&net));
  LuaNetListener& side = *made;
  net.SetListener(std::move(made));
  return side;
}

template <script::LuaFunction LuaNetListener::*Slot>
void AddFunctionSlot(engine::ClassBuilder<KorNet>& builder, std::string name) {
  builder.Property(
      std::move(name), [](KorNet& net) { return ScriptSide(net).*Slot; },
      [](KorNet& net, const script::LuaFunction& fn) { ScriptSide(net).*Slot = fn; });
}

}  // namespace

void RegisterKorNet() {
  engine::ClassBuilder<KorNet> b("KorNet");
  b.Base<engine::Component>()
      .StaticProperty("main", [] { return KorNet::main(); })
      .Static("New", [] { return KorNet::New(); })
      .Method("Connect", [](KorNet& net, const std::optional<std::string>& host, int port,
                            bool isEncode) { net.Connect(host.value_or(""), port, isEncode); })
      .Method("Connect",
              [](KorNet& net, const std::optional<std::string>& host, const std::optional<std::string>& host2,
                 int port, bool isEncode) { net.Connect(host.value_or(""), host2.value_or(""), port, isEncode); })
      .Method("ReConnect", &KorNet::ReConnect)
      .Method("Close", &KorNet::Close)
      .Method("Send", [](KorNet& net, LuaPacket& packet) { net.Send(packet); })
      .Method("NetEvent", &KorNet::NetEvent)
      .Method("SendErro", &KorNet::SendErro)
      .Method("Dispose", &KorNet::Dispose)
      .Property("IsConnected", &KorNet::IsConnected)
      .Property("Host", [](KorNet& net) { return net.Host(); })
      .Property("Host2", [](KorNet& net) { return net.Host2(); })
      .Property("Port", &KorNet::Port)
      .Property("isLogin", [](KorNet& net) { return net.Connection().IsLogin(); },
                [](KorNet& net, bool v) { net.Connection().SetLogin(v); })
      .Property("dnsHost", [](KorNet& net) { return net.Connection().DnsHost(); },
                [](KorNet& net, std::optional<std::string> text) { net.Connection().SetDnsHost(text.value_or("")); })
      .Property("pingDelay", [](KorNet& net) { return net.Settings().pingDelay; },
                [](KorNet& net, float v) { net.Settings().pingDelay = v; })
      .Property("timeoutMilliSeconds", [](KorNet& net) { return net.Settings().timeoutMilliSeconds; },
                [](KorNet& net, int v) { net.Settings().timeoutMilliSeconds = v; })
      .Property("netHandlerTimeoutMilliSeconds", [](KorNet& net) { return net.Settings().netHandlerTimeoutMilliSeconds; },
                [](KorNet& net, int v) { net.Settings().netHandlerTimeoutMilliSeconds = v; })
      .Property("receiveTimeout", [](KorNet& net) { return net.Settings().receiveTimeout; },
                [](KorNet& net, int v) { net.Settings().receiveTimeout = v; })
      .Property("sendTimeout", [](KorNet& net) { return net.Settings().sendTimeout; },
                [](KorNet& net, int v) { net.Settings().sendTimeout = v; })
      .Property("pingGateMaxTime", [](KorNet& net) { return net.Settings().pingGateMaxTime; },
                [](KorNet& net, float v) { net.Settings().pingGateMaxTime = v; })
      .Property("pingGateWaitMaxTime", [](KorNet& net) { return net.Settings().pingGateWaitMaxTime; },
                [](KorNet& net, float v) { net.Settings().pingGateWaitMaxTime = v; });
  AddFunctionSlot<&LuaNetListener::luaNetHandler>(b, "luaNetHandler");
  AddFunctionSlot<&LuaNetListener::onAppErrorFn>(b, "onAppErrorFn");
  AddFunctionSlot<&LuaNetListener::onIntervalFn>(b, "onIntervalFn");
  AddFunctionSlot<&LuaNetListener::onConnectionCloseFn>(b, "onConnectionCloseFn");
}

}  // namespace QNet
