#pragma once
// script::LuaError: a Lua error that reached C++ (from a protected call into a script, or from
// loading a chunk). It carries the error message and the Lua stack traceback at the point of the
// error; what() gives both, message first. It also remembers the state that raised it, so that
// script::ReportError (call_reported.h) can hand it to that state's server.

#include <memory>
#include <stdexcept>
#include <string>

namespace script {

namespace detail {
struct StateCore;
}

class LuaError : public std::runtime_error {
 public:
  LuaError(std::string message, std::string traceback, std::weak_ptr<const detail::StateCore> origin = {})
      : std::runtime_error(traceback.empty() ? message : message + "\n" + traceback),
        message_(std::move(message)),
        traceback_(std::move(traceback)),
        origin_(std::move(origin)) {}

  // The error value as text ("main.lua:3: attempt to call a nil value"; for an error object that is
  // not a string or number: "(error object is a table value)").
  const std::string& Message() const { return message_; }
  // "stack traceback:\n\t..." (empty when the error came from loading a chunk).
  const std::string& Traceback() const { return traceback_; }
  // The state that raised it; empty for an error made outside a state.
  const std::weak_ptr<const detail::StateCore>& Origin() const { return origin_; }

 private:
  std::string message_;
  std::string traceback_;
  std::weak_ptr<const detail::StateCore> origin_;
};

}  // namespace script
