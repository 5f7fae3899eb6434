#pragma once
// HttpDns: addresses from an HTTP-DNS resolver outside the system, for plain-HTTP requests whose host
// name did not resolve. The resolver (installed by the platform glue) may answer at once or later,
// from any thread, through AddDns; both caches are SafeDictionaries, fully locked.
//
// GetIp(host): a cached address while it is younger than DnsCacheTimeOutSecond (400 s) since its
// lookup began; "" while a lookup is in progress (started again after DnsRequestTimeOutSecond, 3 s,
// without an answer); otherwise starts a lookup and returns "" (the next call finds the answer).
// GetUrl(url) replaces the host part of the URL only (not other text equal to it) with the address.
//
// Retries: a request is sent again after a name-resolution failure at most kMaxResolveRetries times
// on one base (UriGroup::CheckResolveHost counts on the request); then it steps to its next base or
// ends with its error. A resend reuses the request, so its method and body stay.
//
// Thread: GetUrl, GetIp, RequestHttpDnsIP, ClearDns and the resolver's installation on the main
// thread; AddDns from any thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Vantor::Loader {

class HttpDns {
 public:
  using Clock = std::chrono::steady_clock;
  using Answer = std::function<void(const std::string& host, const std::string& ip)>;
  using Resolver = std::function<void(const std::string& host, Answer callback)>;

  static constexpr std::int32_t DnsCacheTimeOutSecond = 400;
  static constexpr std::int32_t DnsRequestTimeOutSecond = 3;
  static constexpr int kMaxResolveRetries = 3;

  static std::string GetUrl(const std::string& url);
  static std::string GetIp(const std::string& host);
  static void RequestHttpDnsIP(const std::string& host);
  static void AddDns(const std::string& host, const std::string& ip);
  static void ClearDns();

  // GetHttpDsnIp: the resolver delegate; empty until installed.
  static void SetGetHttpDsnIp(Resolver resolver);
  // The clock that ages cache entries (steady by default).
  static void SetClock(std::function<Clock::time_point()> now);
};

}  // namespace Vantor::Loader
