#include "net/chat_msg.h"

#include <array>
#include <cstddef>

namespace Vantor::Net {

namespace {

// ORDER ChatMsgType
constexpr std::array<std::string_view, 8> kChatMsgTypeNames = {
    "IQ", "Msg", "Presence", "Login", "LoginFaield", "SocketError", "ClientError", "Close",
};

}  // namespace

std::string_view ChatMsgTypeName(ChatMsgType type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kChatMsgTypeNames.size() ? kChatMsgTypeNames[index] : std::string_view{};
}

}  // namespace Vantor::Net
