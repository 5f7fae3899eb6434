/*
 * Builds the error's what() text from source, message and optional byte offset, and keeps the
 * three parts separately beside it.
 */
#include "engine/content/content_error.h"

namespace engine {
namespace {

std::string Describe(std::string_view source, std::string_view message,
                     std::optional<std::uint64_t> offset) {
  std::string text;
  text.reserve(source.size() + message.size() + 32);
  text.append(source).append(": ").append(message);
  // Source "a.bin", message "bad tag" and offset 12 give "a.bin: bad tag (at byte 12)".
  if (offset) text.append(" (at byte ").append(std::to_string(*offset)).append(")");
  return text;
}

}  // namespace

ContentError::ContentError(std::string_view source, std::string_view message,
                           std::optional<std::uint64_t> offset)
    : std::runtime_error(Describe(source, message, offset)),
      source_(source),
      message_(message),
      offset_(offset) {}

}  // namespace engine
