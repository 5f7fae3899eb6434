/*
 * Accepts a script only when its manifest entry has a non-zero checksum equal to the given one.
 */
#include "boot/manifest_script_trust.h"

#include <string>

#include "loader/manifest_manager.h"

bool ManifestScriptTrust::IsTrusted(std::string_view fileName, std::uint32_t crc32) const {
  const auto entry = Vantor::Loader::ManifestManager::GetABInfo(std::string(fileName));
  return entry != nullptr && entry->crc32 != 0 && entry->crc32 == crc32;
}
