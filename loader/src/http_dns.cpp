// The HTTP-DNS caches. Both maps are SafeDictionaries (every operation locked), since the resolver
// may answer from its own thread; the resolver and clock slots have their own lock. No callback runs
// under a lock.
#include "loader/http_dns.h"

#include <mutex>

#include "engine/core/log.h"
#include "foundation/collections/safe_dictionary.h"
#include "loader/parsed_uri.h"

namespace Vantor::Loader {
namespace {

struct State {
  Vantor::Collections::SafeDictionary<std::string, std::string> cacheDns;
  Vantor::Collections::SafeDictionary<std::string, HttpDns::Clock::time_point> cacheTime;
  std::mutex slots;
  HttpDns::Resolver resolver;
  std::function<HttpDns::Clock::time_point()> now;
};

State& S() {
  static State state;
  return state;
}

HttpDns::Clock::time_point Now() {
  std::function<HttpDns::Clock::time_point()> now;
  {
    std::lock_guard lock(S().slots);
    now = S().now;
  }
  return now ? now() : HttpDns::Clock::now();
}

}  // namespace

void HttpDns::SetGetHttpDsnIp(Resolver resolver) {
  std::lock_guard lock(S().slots);
  S().resolver = std::move(resolver);
}

void HttpDns::SetClock(std::function<Clock::time_point()> now) {
  std::lock_guard lock(S().slots);
  S().now = std::move(now);
}

std::string HttpDns::GetUrl(const std::string& url) {
  ParsedUri uri = ParsedUri::Parse(url);
  if (uri.host.empty()) return url;
  std::string ip = GetIp(uri.host);
  if (ip.empty()) return url;
  // Only the host part changes: the same text elsewhere (a path, a query) stays.
  std::string changed = url;
  changed.replace(uri.hostPos, uri.host.size(), ip);
  engine::Log::Info("HttpDns.GetUrl host=" + uri.host + ",ip=" + ip + ",url=" + changed + ";");
  return changed;
}

std::string HttpDns::GetIp(const std::string& host) {
  State& s = S();
  Clock::time_point started;
  if (s.cacheTime.TryGetValue(host, started)) {
    double elapsed = std::chrono::duration<double>(Now() - started).count();
    std::string cached;
    bool inProgress = s.cacheDns.TryGetValue(host, cached) && cached.empty();
    if (elapsed >= DnsCacheTimeOutSecond || (inProgress && elapsed >= DnsRequestTimeOutSecond)) s.cacheDns.Remove(host);
  }
  std::string ip;
  if (s.cacheDns.TryGetValue(host, ip)) return ip;
  s.cacheDns.Set(host, "");
  engine::Log::Info("http dns " + host);
  s.cacheTime.Set(host, Now());
  RequestHttpDnsIP(host);
  return {};
}

void HttpDns::RequestHttpDnsIP(const std::string& host) {
  Resolver resolver;
  {
    std::lock_guard lock(S().slots);
    resolver = S().resolver;
  }
  if (resolver) resolver(host, &HttpDns::AddDns);
}

void HttpDns::AddDns(const std::string& host, const std::string& ip) { S().cacheDns.Set(host, ip); }

void HttpDns::ClearDns() {
  S().cacheDns.Clear();
  S().cacheTime.Clear();
}

}  // namespace Vantor::Loader
