#pragma once
// ManifestScriptTrust: the script loader's trust source over the merged bundle index in force
// (ManifestManager::fileManifest). A persistent script "<md5>.u3d" runs only when that index lists it
// with a non-zero CRC-32 equal to the CRC-32 of the bytes read. An entry with CRC 0 is not trusted, and
// neither is a script that only an update index names (an update that was not merged is not in force).
// Without an index nothing is trusted.
// Thread: main thread only (reads the index).

#include "host/script_trust.h"

class ManifestScriptTrust final : public Vantor::ScriptTrust {
 public:
  bool IsTrusted(std::string_view fileName, std::uint32_t crc32) const override;
};
