#pragma once
// MsdkDnsHelper: the HTTP-DNS glue (static). Init() takes the current activity and its application
// context, takes the vendor resolver's shared instance (logged), calls its init(context), calls the
// vendor beacon's static initUserAction(context), and installs GetHttpDnsIP as the loader's resolver
// delegate. Each step that yields nothing (a missing activity, context, class or instance) stops Init
// quietly, leaving the delegate unset.
//
// GetHttpDnsIP(host, onComplete): asks the resolver's getAddrByName(host) and logs
// "httpdns=<answer>,<host>"; with an answer ("a;b;..."), calls onComplete(host, first address); with
// none, makes no call. The vendor's lookup blocks (it asks a name service), so it runs on the Java
// side's worker thread and onComplete is called there; the loader's delegate contract takes answers
// from any thread.
//
// Thread: Init and GetHttpDnsIP on the main thread.

#include <functional>
#include <memory>
#include <string>

namespace javaside {
class JavaObject;
}

namespace Vantor::Platform {

class MsdkDnsHelper {
 public:
  MsdkDnsHelper() = delete;
  static constexpr const char* kResolverClass = "com.vendor.httpdns.HttpDnsResolver";
  static constexpr const char* kBeaconClass = "com.vendor.httpdns.BeaconUserAction";

  using Answer = std::function<void(const std::string& host, const std::string& ip)>;

  static void Init();
  static void GetHttpDnsIP(const std::string& strUrl, Answer onComplete);
  // The resolver instance (null before a successful Init).
  static std::shared_ptr<javaside::JavaObject> m_dnsJo();
  // Forgets the resolver and removes the loader's delegate (a host shutting the services down).
  static void Shutdown();
};

}  // namespace Vantor::Platform
