#pragma once
// The records of the chat session: what the library thread queues for the main thread
// (ChatMsgReceive) and what waits there for an IQ reply (ChatMsgSend).
//
// Thread: plain values. A ChatMsgReceive is built on the library thread and then owned by the main
// thread alone; a ChatMsgSend lives on the main thread only.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/chat_element.h"

namespace Vantor::Net {

// ORDER ChatMsgType: the numbers are the stored values scripts see; kChatMsgTypeNames in
// chat_msg.cpp follows this order (and the scripts' enumeration is made from it). Only IQ, Msg,
// Presence, Login and Close are produced.
enum class ChatMsgType : std::int32_t {
  IQ = 0,
  Msg = 1,
  Presence = 2,
  Login = 3,
  LoginFaield = 4,
  SocketError = 5,
  ClientError = 6,
  Close = 7,
};

// "IQ", "Msg", ..., "Close"; "" for a value outside the enumeration.
std::string_view ChatMsgTypeName(ChatMsgType type);

// One library event for the main thread.
struct ChatMsgReceive {
  ChatMsgType type = ChatMsgType::Close;
  // The stanza (IQ, Msg, Presence), the stream error element of a Close when the server sent one, or
  // null.
  std::shared_ptr<ChatElement> data;
};

// One request waiting for its IQ reply.
struct ChatMsgSend {
  std::string id;
  std::shared_ptr<ChatElement> e;  // the element sent
  std::function<void()> finishCallBack;
  std::function<void(const std::string&)> errorCallBack;
  // The entity the request was sent to (its "to" attribute); "" when it went to the account itself.
  // Only a reply from that entity answers the request.
  std::string peer;
  // After this moment the request fails with "timeout".
  std::chrono::steady_clock::time_point deadline;
  // Whether the callbacks may still be called (empty = always); a waiter whose probe answers false is
  // dropped without a call.
  std::function<bool()> alive;
};

}  // namespace Vantor::Net
