#pragma once
// Errors of the hashing and cipher helpers. Both derive from std::runtime_error, so a script call that
// raises one becomes a Lua error carrying the message.

#include <stdexcept>

namespace Vantor::Cryptograph {

// A wrong key or IV size, a cipher text that is not whole blocks, or bad padding.
class CryptographicError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text that is not valid Base64.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Vantor::Cryptograph
