#pragma once
// engine::ContentError: the one error that content reading raises for a damaged, truncated or
// malformed bundle or asset payload. It names the source (a file path, or "<bytes>") and, where the
// fault sits at a known place, the byte offset; what() carries both, ready for a log line.
//
// Thread: a plain value; thrown on whichever thread read the content.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  // what() reads "<source>: <message>" or "<source>: <message> (at byte <offset>)".
  ContentError(std::string_view source, std::string_view message,
               std::optional<std::uint64_t> offset = std::nullopt);

  const std::string& Source() const { return source_; }
  const std::string& Message() const { return message_; }
  std::optional<std::uint64_t> Offset() const { return offset_; }

 private:
  std::string source_;
  std::string message_;
  std::optional<std::uint64_t> offset_;
};

}  // namespace engine
