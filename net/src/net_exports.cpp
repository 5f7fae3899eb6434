// The script surface of the game-server link, declared once with the type registry. The C++ classes stay
// free of the binding; what only scripts need (number truncation, nil hosts, the script function slots)
// lives in the lambdas here.

#include "net/net_exports.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/type_builder.h"
#include "lua_net_listener.h"
#include "net/kor_net.h"
#include "net/kor_net_proxy.h"
#include "net/lua_packet.h"
#include "script/engine_exports.h"
#include "script/script_server.h"

namespace QNet {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Script numbers are written with the field's width, wrapping as a cast would (65535 as a short is -1),
// so that scripts need not care about signedness.
template <class T>
T Wrap(std::int64_t value) {
  return static_cast<T>(static_cast<std::uint64_t>(value));
}

void RegisterLuaPacket() {
  engine::ClassBuilder<LuaPacket>("LuaPacket")
      .Constructor([](int packetType) { return std::make_shared<LuaPacket>(packetType); })
      .Method("Type", &LuaPacket::Type)
      // A char reads as its code (0 to 255); at the end of the data that is 48, the character "0".
      .Method("ReadChar", [](LuaPacket& p) { return static_cast<int>(static_cast<unsigned char>(p.ReadChar())); })
      .Method("ReadByte", &LuaPacket::ReadByte)
      .Method("ReadShort", &LuaPacket::ReadShort)
      .Method("ReadUShort", &LuaPacket::ReadUShort)
      .Method("ReadInt", &LuaPacket::ReadInt)
      .Method("ReadUInt", &LuaPacket::ReadUInt)
      .Method("ReadString", &LuaPacket::ReadString)
      .Method("ReadBlock", &LuaPacket::ReadBlock)
      .Method("WriteChar", [](LuaPacket& p, std::int64_t c) { p.WriteChar(Wrap<char>(c)); })
      .Method("WriteByte", [](LuaPacket& p, std::int64_t v) { p.WriteByte(Wrap<std::uint8_t>(v)); })
      .Method("WriteShort", [](LuaPacket& p, std::int64_t v) { p.WriteShort(Wrap<std::int16_t>(v)); })
      .Method("WriteUShort", [](LuaPacket& p, std::int64_t v) { p.WriteUShort(Wrap<std::uint16_t>(v)); })
      .Method("WriteInt", [](LuaPacket& p, std::int64_t v) { p.WriteInt(Wrap<std::int32_t>(v)); })
      .Method("WriteUInt", [](LuaPacket& p, std::int64_t v) { p.WriteUInt(Wrap<std::uint32_t>(v)); })
      .Method("WriteString", [](LuaPacket& p, const std::string& v) { p.WriteString(v); })
      .Method("WriteBlock", [](LuaPacket& p, const Bytes& v) { p.WriteBlock(v); });
}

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

void RegisterKorNetProxy() {
  engine::ClassBuilder<KorNetProxy>("KorNetProxy")
      .Base<engine::Component>()
      .StaticProperty("main", [] { return KorNetProxy::main(); })
      .Method("Connect", &KorNetProxy::Connect)
      .Method("GetAddresses", [](KorNetProxy&, const std::string& hosts) { return KorNetProxy::GetAddresses(hosts); })
      .Property("pingTimeoutMilliSeconds", &KorNetProxy::PingTimeoutMilliSeconds,
                &KorNetProxy::SetPingTimeoutMilliSeconds);
}

}  // namespace

void RegisterNetExports() {
  static std::once_flag once;
  std::call_once(once, [] {
    script::RegisterEngineTypes();
    RegisterLuaPacket();
    RegisterKorNet();
    RegisterKorNetProxy();
  });
}

void ConnectKorNetToScripts(const std::shared_ptr<script::ScriptServer>& server) {
  std::weak_ptr<script::ScriptServer> weak = server;
  KorNet::SetListenerFactory([weak](KorNet& net) {
    return std::make_shared<LuaNetListener>(weak, engine::Ref<KorNet>(&net));
  });
  if (KorNet* net = KorNet::ExistingMain()) {
    net->SetListener(std::make_shared<LuaNetListener>(weak, engine::Ref<KorNet>(net)));
  }
}

}  // namespace QNet
