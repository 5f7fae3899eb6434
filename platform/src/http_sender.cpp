#include "platform/http_sender.h"

#include <cstdio>

#include "engine/core/persistent_service.h"
#include "platform/curl_http_sender.h"

namespace Vantor::Platform {

namespace {

HttpSenderHost& HostForCurrentWorld() {
  static engine::PersistentService<HttpSenderHost> service("PlatformHttpSender");
  return *service.Get();
}

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '*';
}

void AppendEscaped(std::string& out, const std::string& text) {
  for (unsigned char c : text) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
}

}  // namespace

HttpSender& HttpSender::Current() {
  HttpSenderHost& host = HostForCurrentWorld();
  if (!host.sender) host.sender = std::make_shared<CurlHttpSender>();
  return *host.sender;
}

void HttpSender::Install(std::shared_ptr<HttpSender> sender) { HostForCurrentWorld().sender = std::move(sender); }

void HttpSenderHost::Update() {
  if (sender) sender->Poll();
}

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& form) {
  std::string out;
  for (const auto& [name, value] : form) {
    if (!out.empty()) out += '&';
    AppendEscaped(out, name);
    out += '=';
    AppendEscaped(out, value);
  }
  return out;
}

}  // namespace Vantor::Platform
