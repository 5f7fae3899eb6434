#pragma once
// AnswerEveryMessage: turns a chat session into the peer of the chat demo and of tools/chat_peer, which
// answers each chat message it gets with one fixed reply, sent back to the full address it came from.
//
// Messages of type "error" (a bounce) are reported to `heard` but never answered, so two such peers
// cannot bounce errors at each other for ever.
//
// Thread: main thread (the session's callbacks run there). It replaces the session's onMsg callback.

#include <functional>
#include <string>

#include "net/chat_net.h"

namespace vantor::peer {

// Called with the sender and the body of each message the peer gets, before it answers.
using HeardMessage = std::function<void(const std::string& from, const std::string& body)>;

void AnswerEveryMessage(Vantor::Net::ChatNet& peer, std::string reply, HeardMessage heard = {});

}  // namespace vantor::peer
