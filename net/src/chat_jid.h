#pragma once
// Comparison of XMPP addresses (JIDs) as the chat session needs it: local part and domain compared
// without regard to ASCII case (a trailing dot of the domain ignored), the resource exactly. This is
// the ASCII subset of the stringprep rules; it never calls two different ASCII addresses equal.

#include <string>
#include <string_view>

namespace Vantor::Net::detail {

// "Local@Domain./Res" -> "local@domain/Res".
std::string NormalizeJid(std::string_view jid);

// "local@domain/res" -> "local@domain"; a JID without resource is returned as it is.
std::string_view BareJid(std::string_view jid);

bool SameJid(std::string_view a, std::string_view b);

}  // namespace Vantor::Net::detail
