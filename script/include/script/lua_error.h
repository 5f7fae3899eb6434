#pragma once
// script::LuaError: a Lua error that reached C++ (from a protected call into a script, or from
// loading a chunk). It carries the error message and the Lua stack traceback at the point of the
// error; what() gives both, message first.

#include <stdexcept>
#include <string>

namespace script {

class LuaError : public std::runtime_error {
 public:
  LuaError(std::string message, std::string traceback)
      : std::runtime_error(traceback.empty() ? message : message + "\n" + traceback),
        message_(std::move(message)),
        traceback_(std::move(traceback)) {}

  // The error value as text ("main.lua:3: attempt to call a nil value"; for an error object that is
  // not a string or number: "(error object is a table value)").
  const std::string& Message() const { return message_; }
  // "stack traceback:\n\t..." (empty when the error came from loading a chunk).
  const std::string& Traceback() const { return traceback_; }

 private:
  std::string message_;
  std::string traceback_;
};

}  // namespace script
