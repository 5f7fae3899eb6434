/*
 * Installs one message callback on a chat session, which reports an incoming message first and
 * then sends the fixed reply to its sender through the same session.
 */
#include "answering_peer.h"

#include <memory>
#include <utility>

#include "engine/core/ref.h"
#include "net/chat_element.h"

namespace vantor::peer {

using Vantor::Net::ChatElement;

void AnswerEveryMessage(Vantor::Net::ChatNet& peer, std::string reply, HeardMessage heard) {
  // The callback lives in the session itself; the handle keeps it from reaching a destroyed one.
  engine::Ref<Vantor::Net::ChatNet> self(&peer);
  peer.SetOnMsg([self, reply = std::move(reply), heard = std::move(heard)](const std::shared_ptr<ChatElement>& message) {
    const std::string from = message->AttributeOr("from");
    const auto body = message->Child("body");
    if (heard) heard(from, body ? body->GetText() : "");
    // By now `heard` has run, so errors and messages without a sender are still reported; an empty
    // `from` leaves no address to answer.
    if (message->AttributeOr("type") == "error" || from.empty() || !self) return;
    auto answer = ChatElement::Make("message");
    answer->SetAttribute("to", from);
    answer->SetAttribute("type", "chat");
    answer->AddChild(ChatElement::Make("body"))->SetText(reply);
    self->Send(answer);
  });
}

}  // namespace vantor::peer
