#pragma once
// Errors of the keyed collections and registries. Both derive from standard exceptions, so a script
// call that raises one becomes a Lua error carrying the message.

#include <stdexcept>

namespace Vantor::Collections {

// A lookup of a key that is not present.
class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// An Add of a key that is already present.
class DuplicateKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// An operation that the container's state does not allow (Peek or Pop of an empty queue).
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Vantor::Collections
