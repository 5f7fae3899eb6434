#pragma once
// Conversion between ChatElement trees and the XMPP library's stanzas. Library thread only: a stanza
// belongs to the library context that made it, and that context is used by its own thread alone.

#include <memory>

#include <strophe.h>

#include "net/chat_element.h"

namespace Vantor::Net::detail {

// A new stanza (owned by the caller: xmpp_stanza_release) holding a copy of the element tree.
xmpp_stanza_t* ToStanza(xmpp_ctx_t* ctx, const ChatElement& element);

// A new element tree holding a copy of the stanza. Levels past ChatElement::kMaxDepth are left out
// (and counted in `droppedLevels` when given), so a hostile nesting cannot exhaust the stack.
std::shared_ptr<ChatElement> FromStanza(xmpp_stanza_t* stanza, int* droppedLevels = nullptr);

}  // namespace Vantor::Net::detail
