#pragma once
// The HTTP-DNS vendor's Java side: "com.vendor.httpdns.HttpDnsResolver" (static getInstance() -> the
// shared resolver object, with init(Context) and getAddrByName(String) -> "a;b;..." or null) and its
// companion "com.vendor.httpdns.BeaconUserAction" (static initUserAction(Context)).
//
// A desktop resolves through the system's resolver (IPv4 addresses, in the order it gives them, each
// once), which blocks like the vendor's lookup does: call it off the main thread. SetAnswer fixes the
// answer for a host (a null answer: "no address"), for hosts and tests that must not depend on the
// network.
// Thread: any (locked).

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "javaside/java_object.h"

namespace javaside {

class HttpDnsResolverObject;

class HttpDnsResolver final : public JavaClass {
 public:
  static constexpr const char* kName = "com.vendor.httpdns.HttpDnsResolver";
  HttpDnsResolver();

  void SetAnswer(const std::string& host, std::optional<std::string> answer);
  bool Initialised() const;

 private:
  std::shared_ptr<HttpDnsResolverObject> instance_;
};

class HttpDnsBeacon final : public JavaClass {
 public:
  static constexpr const char* kName = "com.vendor.httpdns.BeaconUserAction";
  HttpDnsBeacon();
  bool Initialised() const;

 private:
  mutable std::mutex mutex_;
  bool initialised_ = false;
};

}  // namespace javaside
