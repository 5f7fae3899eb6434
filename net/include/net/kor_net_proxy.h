#pragma once
// QNet::KorNetProxy: the fastest-address probe as a component on the scene object "KorNetProxy". Connect
// enables it; its Update polls the probe and, once decided, connects KorNet::main() to the chosen address
// (as host and fallback host, so a failed first attempt is retried once) and disables itself. When no
// address existed at all, KorNet::main() gets event 4 instead.
//
// Thread: main thread only. Lifetime: engine-owned; main() is made on first use and reads as null once
// destroyed (the next main() makes a new one).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "net/address_probe.h"

namespace QNet {

class KorNetProxy final : public engine::Component {
 public:
  // Null without a World.
  static KorNetProxy* main();

  void Connect(const std::string& host, int port, int testPort, bool isEncode);
  static std::vector<std::string> GetAddresses(const std::string& hosts) { return AddressProbe::GetAddresses(hosts); }

  int PingTimeoutMilliSeconds() const { return probe_.pingTimeoutMilliSeconds; }
  void SetPingTimeoutMilliSeconds(int value) { probe_.pingTimeoutMilliSeconds = value; }
  bool IsBegin() const { return probe_.IsBegin(); }

 protected:
  void Update() override;

 private:
  AddressProbe probe_;
};

}  // namespace QNet
