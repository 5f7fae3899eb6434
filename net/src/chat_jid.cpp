#include "chat_jid.h"

namespace Vantor::Net::detail {

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string_view BareJid(std::string_view jid) {
  const auto slash = jid.find('/');
  return slash == std::string_view::npos ? jid : jid.substr(0, slash);
}

std::string NormalizeJid(std::string_view jid) {
  const std::string_view bare = BareJid(jid);
  std::string_view resource = jid.substr(bare.size());  // "" or "/..."
  std::string out;
  out.reserve(jid.size());
  for (char c : bare) out += LowerAscii(c);
  if (!out.empty() && out.back() == '.') out.pop_back();
  out += resource;
  return out;
}

bool SameJid(std::string_view a, std::string_view b) { return NormalizeJid(a) == NormalizeJid(b); }

}  // namespace Vantor::Net::detail
