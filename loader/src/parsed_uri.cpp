/*
 * Splits a URL into a lower-case scheme, a host with its position in the text, and a port. Parse
 * doesn't reject input: it keeps the full text and leaves the parts it can't read at their
 * defaults.
 */
#include "loader/parsed_uri.h"

namespace Vantor::Loader {

ParsedUri ParsedUri::Parse(std::string_view url) {
  ParsedUri u;
  u.text = std::string(url);
  std::size_t sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return u;
  for (char c : url.substr(0, sep)) u.scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  std::size_t authStart = sep + 3;
  std::size_t authEnd = url.find_first_of("/?#", authStart);
  if (authEnd == std::string_view::npos) authEnd = url.size();
  std::string_view authority = url.substr(authStart, authEnd - authStart);
  // The last @ ends the user part, so user:pw@host:80 gives the host "host".
  std::size_t at = authority.rfind('@');
  std::size_t hostStart = at == std::string_view::npos ? 0 : at + 1;
  std::string_view hostPort = authority.substr(hostStart);
  std::size_t hostLen = hostPort.size();
  // Colons inside the brackets belong to the address; the brackets stay in the host.
  if (!hostPort.empty() && hostPort.front() == '[') {  // [IPv6]
    std::size_t close = hostPort.find(']');
    hostLen = close == std::string_view::npos ? hostPort.size() : close + 1;
  } else if (std::size_t colon = hostPort.rfind(':'); colon != std::string_view::npos) {
    hostLen = colon;
  }
  u.host = std::string(hostPort.substr(0, hostLen));
  u.hostPos = authStart + hostStart;
  if (hostLen + 1 < hostPort.size() && hostPort[hostLen] == ':') {
    int port = 0;
    bool ok = true;
    for (char c : hostPort.substr(hostLen + 1)) {
      // Stopping once the value passes 65535 keeps a long run of digits from overflowing int.
      if (c < '0' || c > '9' || port > 65535) {
        ok = false;
        break;
      }
      port = port * 10 + (c - '0');
    }
    if (ok && port <= 65535) u.port = port;
  }
  return u;
}

}  // namespace Vantor::Loader
