#include "net/chat_msg.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/type_builder.h"
#include "exported_classes.h"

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

void RegisterChatMsgType() {
  // From the one name table, so that the numbers scripts see cannot drift from the C++ ones.
  engine::EnumBuilder<ChatMsgType> builder("ChatMsgType");
  for (std::int32_t value = 0;; ++value) {
    const auto type = static_cast<ChatMsgType>(value);
    const std::string_view name = ChatMsgTypeName(type);
    if (name.empty()) break;
    builder.Value(std::string(name).c_str(), type);
  }
}

}  // namespace Vantor::Net
