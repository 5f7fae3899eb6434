#pragma once
// Vantor::ScriptTrust: whether a script file found in persistent storage (written by hot update) may
// run. The script loader asks it for every persistent copy; a copy it does not trust is skipped with
// a warning and the built-in copy is used instead. The bundle index fills this in (a file is trusted
// when the index lists it and its CRC-32 matches, as for persistent bundles); until one is set,
// nothing is trusted.
//
// Thread: called on the main thread, from inside `require`.

#include <cstdint>
#include <string_view>

namespace Vantor {

class ScriptTrust {
 public:
  virtual ~ScriptTrust() = default;
  // fileName: the hashed file name as stored ("<md5>.u3d"); crc32: the CRC-32 of the bytes found.
  virtual bool IsTrusted(std::string_view fileName, std::uint32_t crc32) const = 0;
};

}  // namespace Vantor
