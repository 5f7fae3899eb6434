#include "javaside/http_dns_resolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <vector>

namespace javaside {

namespace {

using T = JavaType;
using P = JavaParam;

// The system resolver's IPv4 addresses for host, each once, joined with ';'; nullopt for none.
std::optional<std::string> ResolveWithSystem(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return std::nullopt;
  std::vector<std::string> addresses;
  for (addrinfo* a = list; a; a = a->ai_next) {
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) &&
        std::find(addresses.begin(), addresses.end(), text) == addresses.end())
      addresses.emplace_back(text);
  }
  freeaddrinfo(list);
  if (addresses.empty()) return std::nullopt;
  std::string joined;
  for (const auto& a : addresses) joined += (joined.empty() ? "" : ";") + a;
  return joined;
}

}  // namespace

class HttpDnsResolverObject final : public JavaObject {
 public:
  HttpDnsResolverObject() : JavaObject(HttpDnsResolver::kName) {
    DefineMethod("init", T::Null, {P::ObjectOf("android.content.Context")}, [this](const JavaArgs&) {
      std::lock_guard lock(mutex_);
      initialised_ = true;
      return JavaValue();
    });
    DefineMethod("getAddrByName", T::String, {P::Of(T::String)}, [this](const JavaArgs& a) {
      const std::string host = a[0].AsString().value_or("");
      {
        std::lock_guard lock(mutex_);
        auto it = fixed_.find(host);
        if (it != fixed_.end()) return JavaValue::String(it->second);
      }
      return JavaValue::String(ResolveWithSystem(host));
    });
  }

  void SetAnswer(const std::string& host, std::optional<std::string> answer) {
    std::lock_guard lock(mutex_);
    fixed_[host] = std::move(answer);
  }
  bool Initialised() const {
    std::lock_guard lock(mutex_);
    return initialised_;
  }

 private:
  mutable std::mutex mutex_;
  bool initialised_ = false;
  std::map<std::string, std::optional<std::string>> fixed_;
};

HttpDnsResolver::HttpDnsResolver() : JavaClass(kName), instance_(std::make_shared<HttpDnsResolverObject>()) {
  DefineStatic("getInstance", T::Object, {}, [this](const JavaArgs&) { return JavaValue::Object(instance_); });
}

void HttpDnsResolver::SetAnswer(const std::string& host, std::optional<std::string> answer) {
  instance_->SetAnswer(host, std::move(answer));
}

bool HttpDnsResolver::Initialised() const { return instance_->Initialised(); }

HttpDnsBeacon::HttpDnsBeacon() : JavaClass(kName) {
  DefineStatic("initUserAction", T::Null, {P::ObjectOf("android.content.Context")}, [this](const JavaArgs&) {
    std::lock_guard lock(mutex_);
    initialised_ = true;
    return JavaValue();
  });
}

bool HttpDnsBeacon::Initialised() const {
  std::lock_guard lock(mutex_);
  return initialised_;
}

}  // namespace javaside
